#pragma once
// The device's haptics library, as a local stand-in: it records what it is
// asked (output on or off, presets played, stops and releases) so tests and
// the debug tools can read it. Reset with the engine.
#include <vector>

namespace HapticsLibrary {

enum class Preset { LightImpact, SoftImpact, MediumImpact, HeavyImpact, Selection, Success, Warning, Failure };

void SetOutputEnabled(bool enabled);
bool OutputEnabled();
// Initialises the engine again after a release.
void Initialize();
void Play(Preset preset);
void Stop();
void Release();

struct Record {
  std::vector<Preset> played;  // while output was on and the engine initialised
  int stops = 0;
  int releases = 0;
  int initializations = 0;
  bool released = false;
};
const Record& Recorded();

}  // namespace HapticsLibrary
