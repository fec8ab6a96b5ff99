#pragma once
// What an animator plays: parameters with defaults, states with clips, and
// transitions between states. Authored in code (the game's templates build
// them); shared between animators by handle.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

// A call the clip makes at a time (seconds into the clip) to the components of
// the animator's object, by function name.
struct AnimationEvent {
  std::string functionName;
  float time = 0;
  std::string stringParameter;
  float floatParameter = 0;
  int32_t intParameter = 0;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  Mode mode = Mode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // With an exit time, the transition waits for that normalised time of the state.
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;  // the first is the default state
  std::vector<AnimatorTransition> transitions;
};

}  // namespace engine
