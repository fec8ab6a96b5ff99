#pragma once
// A data patch: a one-off change of the player's records that applies once,
// when the game's version first reaches the patch's target version.
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A version of one to four numeric components ("6.0.0"); a missing component
// compares lower than 0.
struct GameVersion {
  std::vector<int32_t> parts;

  static std::optional<GameVersion> Parse(std::string_view text);
  std::string ToString() const;
  std::strong_ordering operator<=>(const GameVersion& other) const;
  bool operator==(const GameVersion& other) const = default;
};

class Patch {
 public:
  explicit Patch(GameVersion target) : _target(std::move(target)) {}
  virtual ~Patch() = default;
  const GameVersion& TargetGameVersion() const { return _target; }
  virtual std::string Name() const = 0;

  // The game has reached the target and the target is newer than the last patch applied.
  virtual bool CanApply(const GameVersion& gameVersion, const GameVersion& lastPatchedVersion) const;
  // Throws when the patch cannot apply; what it changes it changes only once
  // everything it depends on was found valid.
  virtual void Apply() = 0;
  virtual void OnNotApplied() {}

 private:
  GameVersion _target;
};
