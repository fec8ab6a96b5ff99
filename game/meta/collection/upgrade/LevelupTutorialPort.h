#pragma once
// The tutorials' view of a level-up grid (the sacrifice screen's module or
// the standalone level-up screen): installed once the grid is built for a
// gear, gone with the grid.
#include "game/meta/collection/upgrade/ILevelupScreen.h"
#include "game/meta/collection/upgrade/ILevelupScreenPort.h"

namespace Items {

class LevelupTutorialPort final : public ILevelupScreenPort {
 public:
  explicit LevelupTutorialPort(ILevelupScreen& screen) : _screen(screen) {}
  ~LevelupTutorialPort() override;
  LevelupTutorialPort(const LevelupTutorialPort&) = delete;
  LevelupTutorialPort& operator=(const LevelupTutorialPort&) = delete;

  void Install();

  bool IsShown() const override;
  std::shared_ptr<Gear> LevelingUpGear() const override { return _screen.LevelingUpGear(); }
  std::vector<std::shared_ptr<Gear>> SelectedGears() const override { return _screen.SelectedGears(); }
  std::vector<TutorialGearCard> GetViews() const override;
  void ScrollToGear(const TutorialGearCard& card, std::function<void()> onComplete) override;
  bool IsPreviewMaxLevel() const override { return _screen.IsPreviewMaxLevel(); }

 private:
  ILevelupScreen& _screen;
};

}  // namespace Items
