#pragma once
// The popups of the offer packs: one or more packs as tabs, each tab a pack
// view with its select button, badges and countdown. Opening shows the tabs
// whose pack is on offer, selects the first pack that may show itself (else
// the first tab), and counts down to the end of the pack's rotation period
// or timed window. While a pack popup is open, earned items fly to the side
// inventory.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shop/offers/IapOfferView.h"
#include "game/ui/screens/Popup.h"

struct OfferPackTab {
  ::OfferType OfferType = ::OfferType::None;
  engine::Ref<IapOfferView> View;
  engine::Ref<engine::Button> SelectButton;             // may be absent
  engine::Ref<engine::GameObject> SelectedElement;      // may be absent
  engine::Ref<engine::GameObject> NotificationElement;  // may be absent
  engine::Ref<engine::GameObject> ShineElement;         // may be absent
  engine::Ref<engine::Text> CountdownText;              // may be absent
  engine::Ref<engine::GameObject> CountdownContainer;   // may be absent
  // Always shown: never hidden by the selection or by an inactive pack.
  bool KeepOpen = false;
};

class OfferPackTabPopup : public Popup {
 public:
  // Set by the template.
  std::vector<OfferPackTab> _tabs;

  const std::vector<OfferPackTab>& Tabs() const { return _tabs; }
  // The selected tab; none before the open step or after the close.
  std::optional<size_t> CurrentTab() const { return _currentTab; }

  void OnOpen() override;
  void OnClose() override;
  virtual void Refresh() {}
  // Selects a tab (nothing when it is the current one, or out of range).
  void OpenTab(size_t tab);
  void OnTabSelected(size_t tab) { OpenTab(tab); }

 protected:
  void OnEnable() override { Refresh(); }
  void Update() override;

 private:
  std::optional<size_t> _currentTab;
  std::optional<engine::DateTime> _rotationEndTime;
  std::vector<engine::Subscription> _tabClicks;
};

// One popup type per pack family, each a template of its own.
class GearsPackPopup final : public OfferPackTabPopup {};
class StarterPackPopup final : public OfferPackTabPopup {};
class RevampStarterPackPopup final : public OfferPackTabPopup {};
class Rank1PackPopup final : public OfferPackTabPopup {};
class Rank2PackPopup final : public OfferPackTabPopup {};
class Rank3PackPopup final : public OfferPackTabPopup {};
class SummonPackPopup final : public OfferPackTabPopup {};
class RankPyramidPopup final : public OfferPackTabPopup {};
class SummonPyramidPopup final : public OfferPackTabPopup {};
