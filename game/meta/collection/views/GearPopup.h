#pragma once
// The gear details popup of the summon screens and their drop-rate list: the
// card, a close button and, on request, level-up and rank-up buttons with
// their badges; a locked button tells why instead of acting.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/collection/views/GearView.h"
#include "game/ui/screens/AccessControlButton.h"
#include "game/ui/screens/Popup.h"

namespace Items {

class GearPopup : public Popup {
 public:
  enum class Buttons : int32_t { None = 0, Close = 1, Rankup = 2, Levelup = 4 };

  // Set by the template.
  engine::Ref<AccessControlButton> _rankup, _levelup, _lock;
  engine::Ref<engine::GameObject> _notifRankup, _notifLevelup, _newGearHeader;
  engine::Ref<engine::Button> _close;
  engine::Ref<engine::Text> _closeButtonText;
  engine::Ref<GearView> _gearView;
  engine::Ref<engine::Image> _header;

  void Initialize(const std::shared_ptr<Gear>& gear, Buttons buttons);
  // A definition at level 1, rank 1, with Close only.
  void Initialize(const ScriptableGear& gear);
  void SetCloseButtonText(const std::string& text);
  void SetNewGear();
  void OnLevelup(std::function<void()> action) { _onLevelup = std::move(action); }
  void OnRankup(std::function<void()> action) { _onRankup = std::move(action); }
  // Runs at the next close, then is dropped.
  void RegisterOnClose(std::function<void()> action);
  void OnClose() override;

  // The message of a locked level-up: the maximum, and the way on when a rank-up is open.
  std::string MaxLevelMessage() const;

 protected:
  void Awake() override;

 private:
  void OnClickLevelup(bool unlocked);
  void OnClickRankup(bool unlocked);
  static void ShowInfo(const std::string& text);

  std::function<void()> _onLevelup, _onRankup;
  std::vector<std::function<void()>> _onClose;
  std::vector<engine::Subscription> _clicks;
};

constexpr GearPopup::Buttons operator|(GearPopup::Buttons a, GearPopup::Buttons b) {
  return static_cast<GearPopup::Buttons>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

}  // namespace Items
