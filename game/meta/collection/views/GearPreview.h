#pragma once
// The sacrifice screen's live preview: the card of the gear being upgraded,
// showing the level, experience bar, pending experience, stats and power the
// picked gears would bring (or the next rank's form). A new total animates
// the bar from the last one: it fills (or drains) at `_fillDuration` per full
// bar and pulses at each level crossed.
#include <cstdint>
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/async/Task.h"
#include "engine/event/Event.h"
#include "engine/ui/Text.h"
#include "game/meta/collection/views/GearView.h"

namespace Items {

class GearPreview : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<GearView> _gearView;
  engine::Ref<engine::Text> _rarity;
  float _fillDuration = 1;  // seconds for a full bar
  // Eases of the bar's pulse at a level crossed; empty: out-quad.
  engine::AnimationCurve _punchMotionCurveLevelUp, _punchMotionCurveLevelDown;

  static constexpr const char* kTweenId = "EXP_PREVIEW";

  // Raised as the animation reaches each previewed level above the gear's
  // own, and once when it falls back.
  engine::Event<> onLevelup, onLeveldown;

  void Initialize(const std::shared_ptr<Gear>& gear);
  // Back to the gear's own state, nothing pending.
  void ResetPreview();
  // The state after feeding `totalExp`, animated from the last total.
  void PreviewLevelup(double totalExp);
  // Level 1 of the next rank; nothing at the last rank.
  void PreviewRankup(bool maxRankReached);
  double PendingExp() const { return _totalExp; }
  // The level the current total reaches.
  int32_t PreviewLevel() const { return _previewLevel; }

 private:
  void StopAnimation();
  engine::Task<> AnimateFromTo(GearSerializer from, GearSerializer to, double previous);
  engine::Task<> DOFillXP(double from, double to, double needed);
  engine::Task<> AnimateFromToUp(GearSerializer from, GearSerializer to);
  engine::Task<> AnimateFromToDown(GearSerializer to, double total);
  engine::Task<> Pulse(float by, float duration, const engine::AnimationCurve& curve);
  void OnLevelUp(const GearSerializer& record);
  void OnLevelDown(const GearSerializer& record);
  void ShowLevel(const GearSerializer& record);
  void ShowXp(double xp, double needed);
  void ShowPending();
  void ShowMaxLevel();
  double Needed(const GearSerializer& record) const;
  XpBar* Bar() const;
  void ShowBar(const GearSerializer& record);
  void UpdateStats(const GearSerializer& record);
  void UpdatePower(const GearSerializer& record);

  std::shared_ptr<Gear> _gear;
  double _totalExp = 0;
  double _currentPendingExp = 0;
  engine::Coroutine _routine;
  uint32_t _run = 0;  // one per preview request: older routines' steps end
  int32_t _maxLevel = 0;
  int32_t _previewLevel = 0;
};

}  // namespace Items
