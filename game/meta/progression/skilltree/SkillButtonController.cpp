/*
 * Runs one node of the skill tree, from its look to its purchase. Setup supplies the status
 * function and the owning row and must come before Initialize, which stores the entry, wires the
 * buy button and fills the node as either a step with a bundle or a single skill. Refresh then
 * derives what is visible and clickable from _status. When the buy button reports a paid press,
 * the tree manager is asked for the node; the node is unlocked if it was granted, and the price is
 * returned if not.
 */
#include "game/meta/progression/skilltree/SkillButtonController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/localization/Localization.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/ScriptableGear.h"
#include "game/meta/progression/skilltree/SkillTreeRow.h"
#include "game/shop/purchase/PurchaseButton.h"

// A missing config service or a missing record both mean that the improvement is off, so the node
// keeps its ordinary look.
bool SkillTreeButtonConfig::Enabled() {
  auto* configs = ContextLookup::Find<RemoteConfigService>();
  try {
    return configs && configs->GetRemoteConfiguration<ABTestingSkillTreeImprovement>().EnableUiImprovement;
  } catch (const engine::KeyNotFound&) {
    return false;
  }
}

void SkillButtonController::Setup(StatusFunction statusFunction, SkillTreeRow* row) {
  _getStatusDelegate = std::move(statusFunction);
  _skillTreeRowOwner = row;
  _isSetup = true;
}

// An assigned currency wins over the GreenCoins fallback. The result is null when the fallback
// item is absent or is not a currency, and callers have to test for that.
const CurrencySO* SkillButtonController::Currency() const {
  if (currency) return currency;
  auto* items = ContextLookup::Find<ItemService>();
  return items && items->Contains(ItemNames::GreenCoins)
             ? dynamic_cast<const CurrencySO*>(&items->Get(ItemNames::GreenCoins))
             : nullptr;
}

// An amount equal to the cost is enough; without a currency nothing is affordable.
bool SkillButtonController::CanAfford() const {
  const CurrencySO* coins = Currency();
  return coins && coins->Amount() >= _skillEntry.Cost;
}

void SkillButtonController::Initialize(const SkillTreeManager::SkillTreeEntry& entry, SkillButtonCoords coords) {
  if (!_isSetup) {
    engine::Log::Error("SkillButtonController is not setup. Call Setup() before Initialize().");
    return;
  }
  _status = _getStatusDelegate(coords);
  _skillEntry = entry;
  _coords = coords;
  // The node follows the availability of its current price only.
  _affordability.Reset();
  // Without a currency the node gets no transaction and no affordability updates, but it is still
  // filled and refreshed below.
  if (const CurrencySO* coins = Currency()) {
    auto transaction = std::make_shared<CurrencyTransaction>(*coins, entry.Cost);
    _affordability =
        transaction->PurchasableChecker().Register([this](bool canAfford) { OnAffordabilityChanged(canAfford); });
    if (_purchaseButton)
      _purchaseButton->Initialize(
          transaction, [this](bool success) { OnPressed(success); }, _purchaseButton->TransactionLocation);
  }
  if (IsStep()) {
    InitializeStep();
  } else {
    InitializeSkill();
  }
  // Comes last because it needs the new status, and the entry's cost for the affordability check.
  Refresh();
}

// Must only run for an entry with a bundle, as Bundle is dereferenced without a test. All
// containers are hidden first, so that slots beyond the bundle's contents do not keep showing an
// earlier entry.
void SkillButtonController::InitializeStep() {
  for (auto* group : {&_ownedSkillRewardContainers, &_notOwnedSkillRewardContainers, &_lockedSkillRewardContainers})
    for (auto& container : *group)
      if (container) container->Hide();
  auto* items = ContextLookup::Find<ItemService>();
  const SkillTreeManager* tree = SkillTreeManager::Instance();
  int32_t gears = 0;
  const std::vector<SkillTreeContent>& contents = _skillEntry.Bundle->Contents;
  // Without an item service the loop does not run, which leaves the gear count at 0 and hides its
  // label.
  for (size_t i = 0; i < contents.size() && items; ++i) {
    std::optional<ItemNames> id = ItemNamesHelper::TryParseExact<ItemNames>(contents[i].ItemName);
    // A skipped content leaves its own slot hidden; the later ones keep their index and do not
    // move up.
    if (!id || !items->Contains(*id)) continue;  // the purchase logs the unknown content
    const ItemSO& item = items->Get(*id);
    const RaritySO* rarity = tree ? tree->RarityAt(contents[i].Rarity) : nullptr;
    // The same index addresses the same reward in the owned, not owned and locked groups. A group
    // may have fewer slots than the bundle has contents.
    for (auto* group : {&_ownedSkillRewardContainers, &_notOwnedSkillRewardContainers, &_lockedSkillRewardContainers})
      if (i < group->size() && (*group)[i]) (*group)[i]->Initialize(item, contents[i].Amount, rarity);
    // Only real gear counts towards the label, dummies do not: two gear contents with amounts 2
    // and 3 give "+5".
    if (dynamic_cast<const ScriptableGear*>(&item) && !ItemNamesHelper::IsDummy(*id)) gears += contents[i].Amount;
  }
  if (_addedValue) {
    _addedValue->GetGameObject().SetActive(gears > 0);
    if (gears > 0)
      _addedValue->SetText(
          engine::Strings::Format("+{0} {1}", gears, Orvane::Distribution::Localization::GetTranslation("l_gears")));
  }
  ApplyImprovedLook();
}

void SkillButtonController::InitializeSkill() {
  const ScriptableSkill* skill = _skillEntry.Skill;
  for (auto& icon : _icons)
    if (icon && skill) icon->sprite = skill->Sprite();
  // An empty background name leaves the sprites as they are.
  if (skill && !skill->IconBackground().empty())
    for (auto& background : _iconsBG)
      if (background) background->sprite = skill->IconBackground();
  if (incrementText) incrementText->SetText(engine::Strings::Format("+{0}", _skillEntry.Amount));
  ApplyImprovedLook();
}

// Works in one direction only: it switches the old objects off and the new ones on, and does
// nothing when the config is missing or the improvement is off.
void SkillButtonController::ApplyImprovedLook() {
  if (!_buttonConfig || !SkillTreeButtonConfig::Enabled()) return;
  for (auto& old : _oldUIToDisable)
    if (old) old->SetActive(false);
  for (auto& fresh : _newUIToEnable)
    if (fresh) fresh->SetActive(true);
  // A null sprite or colour means that this property is left alone, so one helper serves images
  // that change both and images that change one.
  auto paint = [](std::vector<engine::Ref<engine::Image>>& images, const std::string* sprite,
                  const engine::Color* color) {
    for (auto& image : images) {
      if (!image) continue;
      if (sprite) image->sprite = *sprite;
      if (color) image->color = *color;
    }
  };
  auto tint = [](engine::Ref<engine::Image>& image, engine::Color color) {
    if (image) image->color = color;
  };
  // Steps share a single look and return here; the lookup below needs a skill.
  if (IsStep()) {
    paint(_newBackgrounds, &_buttonConfig->StepBackground, nullptr);
    tint(_glowBackground, _buttonConfig->StepGlowBackgroundColor);
    tint(_priceBackground, _buttonConfig->StepPriceBackgroundColor);
    return;
  }
  const auto& looks = _buttonConfig->_backgroundPerRarities;
  // The first look with the entry's skill id wins. An entry without a skill matches none, and then
  // the new objects stay enabled with the colours they already have.
  auto look = std::ranges::find_if(looks, [this](const SkillTreeButtonConfig::SkillBackgroundPerRarity& candidate) {
    return _skillEntry.Skill && candidate.AssociatedSkill == _skillEntry.Skill->ThisSkillID();
  });
  if (look == looks.end()) return;
  paint(_newBackgrounds, &look->Background, nullptr);
  tint(_glowBackground, look->GlowBackgroundColor);
  tint(_priceBackground, look->PriceBackgroundColor);
  paint(_strokes, &look->Outline, &look->OutlineColor);
  paint(_colorUpdatables, nullptr, &look->OutlineColor);
}

// Applies _status without asking for it again. The buy button is blocked and the node's button
// made non-interactable for anything but the current node, so both ways of pressing it follow the
// same rule.
void SkillButtonController::Refresh() {
  if (_notBoughtParent) _notBoughtParent->SetActive(_status == Status::Current);
  if (_lockedParent) _lockedParent->SetActive(_status == Status::Locked);
  if (_boughtParent) _boughtParent->SetActive(_status == Status::Obtained);
  if (_purchaseButton) _purchaseButton->SetForceBlockPurchase(_status != Status::Current);
  if (_button) _button->SetInteractable(_status == Status::Current);
  if (_status == Status::Current) OnAffordabilityChanged(CanAfford());
}

// Asks for the status at the stored coordinates again, for when the tree has changed around this
// node. Before Setup there is no function to ask and the status stays as it was.
void SkillButtonController::RefreshStatus() {
  if (_getStatusDelegate) _status = _getStatusDelegate(_coords);
  Refresh();
}

// Can be called by the currency at any time, so it checks the status itself. The animators below
// the price area run only while the price is affordable; the search includes inactive children, so
// hidden ones are set as well.
void SkillButtonController::OnAffordabilityChanged(bool canAfford) {
  if (_status != Status::Current || !_notBoughtParent) return;
  for (engine::Animator* animator : _notBoughtParent->GetComponentsInChildren<engine::Animator>(true))
    animator->SetEnabled(canAfford);
}

// A failed press changes nothing. After a successful one, bought stays empty if the node is no
// longer current, if the manager or the row is missing, or if the manager refuses, and all of
// these lead to the refund.
void SkillButtonController::OnPressed(bool success) {
  if (!success) return;
  SkillTreeManager* tree = SkillTreeManager::Instance();
  std::optional<SkillTreeManager::SkillTreeEntry> bought;
  if (_status == Status::Current && tree && _skillTreeRowOwner)
    bought = tree->PurchaseLastSkillInColumn(_coords.Column, _skillTreeRowOwner->RowType());
  if (!bought) {
    // The buy button has taken the price: a node that was not bought gives it back.
    if (const CurrencySO* coins = Currency())
      coins->Add(_skillEntry.Cost, _purchaseButton ? _purchaseButton->TransactionLocation : TransactionLocation::None);
    return;
  }
  // Unlocks before raising onSkillBought, so listeners find the node obtained and its bonus
  // applied.
  Unlock(bought);
  onSkillBought.Invoke(this, _coords);
}

// The order matters to listeners: status and visuals first, then the stat bonus, then
// UnlockedCallback. With an empty entry the node is only shown as obtained and the callback
// raised, with no bonus and no currency burst.
void SkillButtonController::Unlock(const std::optional<SkillTreeManager::SkillTreeEntry>& entry) {
  _status = Status::Obtained;
  Refresh();
  if (entry)
    if (SkillTreeManager* tree = SkillTreeManager::Instance()) tree->UpdateStatsBonus(entry->Skill, entry->Amount);
  UnlockedCallback.Invoke();
  if (entry && entry->Bundle && _skillTreeRowOwner) StartCoroutine(_skillTreeRowOwner->BurstCurrency(*entry));
}

// The index is that of the content in the bundle, matching InitializeStep. Without a container
// there, the node's own position is used, with z dropped.
engine::Vector2 SkillButtonController::GetRewardIconPositionForStep(size_t index) const {
  if (index < _ownedSkillRewardContainers.size() && _ownedSkillRewardContainers[index])
    return _ownedSkillRewardContainers[index]->GetIconPosition();
  const engine::Vector3 at = GetTransform().Position();
  return {at.x, at.y};
}
