/*
 * Switches the badges of three menu tabs on and off. Each controller asks its tab's
 * ITabBadgeSource whether something is waiting, and events serve only as a signal to ask again;
 * the values they carry are ignored. The quests and shop badges listen to their source itself,
 * while the skills badge listens to the coins and the purchases that can change the answer.
 */
#include "game/meta/menu/screens/TabBadgeControllers.h"

#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"
#include "game/data/tutorial/TutorialHelpers.h"

namespace {
// A tab whose source is not registered counts as having nothing waiting.
bool Waiting(TabBadge badge) {
  const ITabBadgeSource* source = ITabBadgeSource::Get(badge);
  return source && source->HasSomethingWaiting();
}
}  // namespace

void QuestsTabController::Start() {
  if (ITabBadgeSource* source = ITabBadgeSource::Get(TabBadge::Quests))
    _changed = source->WaitingChanged().Subscribe([this] { Refresh(); });
  Refresh();
}

void QuestsTabController::Refresh() { SetActive(Waiting(TabBadge::Quests)); }

// Leaves the tutorials out of account, unlike the badge itself, so it can be true while the badge
// is hidden.
bool ShopTabController::DoesHaveFreebie() { return Waiting(TabBadge::Shop); }

void ShopTabController::Awake() {
  Refresh();
  if (auto* bus = ContextLookup::Find<NotificationService>())
    _claimed = bus->Subscribe(NotificationMeta::FreebieClaimed, [this](NotificationEventData) { Refresh(); });
  ListenToSource();
}

void ShopTabController::Start() {
  // An active subscription means that Awake already found the source. Otherwise the source is
  // tried once more, and the badge is refreshed because the answer from Awake was given without
  // it.
  if (_available.Active()) return;
  ListenToSource();
  Refresh();
}

void ShopTabController::ListenToSource() {
  if (ITabBadgeSource* source = ITabBadgeSource::Get(TabBadge::Shop))
    _available = source->WaitingChanged().Subscribe([this] { Refresh(); });
}

void ShopTabController::Refresh() { SetActive(TutorialHelpers::AreMainTutorialsCompleted() && DoesHaveFreebie()); }

void SkillsTabController::OnEnable() {
  if (Items::CurrencyService* currencies = CurrencyServiceExtensions::Find())
    if (const CurrencySO* greenCoins = currencies->Get(ItemNames::GreenCoins))
      if (engine::Event<double>* changed = greenCoins->onAmountChanged())
        _coins = changed->Subscribe([this](double) { Refresh(); });
  if (auto* bus = ContextLookup::Find<NotificationService>())
    _bought = bus->Subscribe(NotificationMeta::BoughtSkillTreeUpgrade, [this](NotificationEventData) { Refresh(); });
}

void SkillsTabController::OnDisable() {
  _coins.Reset();
  _bought.Reset();
}

void SkillsTabController::Refresh() {
  // The tutorial check comes before the source lookup, so the badge is hidden during the tutorials
  // even when there is no skill tree.
  if (!TutorialHelpers::AreMainTutorialsCompleted()) {
    SetActive(false);
    return;
  }
  if (const ITabBadgeSource* tree = ITabBadgeSource::Get(TabBadge::Skills)) SetActive(tree->HasSomethingWaiting());
}
