#pragma once
// What the menu's home tab needs of the daily chest, which it does not build:
// whether the feature is on (its service implements IDailyChestFeature and
// is found in the game context), and its strip, which plugs into the home
// tab by registering its template at `kStripPath` before the menu is built.
// Without them the home tab shows the normal fight button and no strip.
class IDailyChestFeature {
 public:
  virtual ~IDailyChestFeature() = default;
  virtual bool IsFeatureEnabled() const = 0;
};

class IDailyChestStrip {
 public:
  static constexpr const char* kStripPath = "Views/MainMenu/Home/DailyChestStrip";
  virtual ~IDailyChestStrip() = default;
  // Each time the home tab opens.
  virtual void Initialize() = 0;
};
