#pragma once
// The one-time Diamonds compensation of players converted by the 6.0 patch:
// a welcome amount, more for the legacy packs they had unlocked and two per
// gear of the old collection.
#include <string_view>

namespace engine {
class Transform;
}

class CompensationService {
 public:
  static constexpr double WelcomeAmount = 300.0;
  static constexpr double PackCompensation = 750.0;
  static constexpr int32_t GemsPerMiniGear = 2;
  static constexpr std::string_view undeadPackId = "300de2c53d0aa7c479f8e42e747988c5";
  static constexpr std::string_view plantPackId = "4dd61bfbc8f7e3243b93e1fab333085f";
  static constexpr std::string_view _totalGearsSuffix = "_TotalGears";
  // At most this many icons fly, however large the amount.
  static constexpr int32_t MaxFlyingParticles = 25;

  static bool CanCompensate();
  static double GetCompensationAmount();
  // Grants the amount, flies the icons from `target` (the screen origin when
  // none), and marks the player compensated.
  static void Compensate(const engine::Transform* target);
};
