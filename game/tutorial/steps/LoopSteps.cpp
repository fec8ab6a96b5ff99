/*
 * Leads the player through series of guided taps: cards to equip, free blessings, freebies, skill
 * nodes, gears to sacrifice and a quest claim. Some steps only supply targets and hooks to
 * ALoopThroughButtonsStep, while the skill, sacrifice and quest steps run their whole course in
 * Execute. A guided tap shows the finger, sets the interceptor's target, waits for the click or
 * the loss of the button, and hides the finger. Screens are reached through ports, which are asked
 * for again after waits because a screen may close meanwhile. What was tapped is gathered by name
 * or id and reported to FunnelWrapper.
 */
#include "game/tutorial/steps/LoopSteps.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/items/transactions/Transactions.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearExtension.h"
#include "game/meta/collection/GearService.h"
#include "game/sdk/analytics/FunnelWrapper.h"
#include "game/shop/BlessingsManager.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/meta/collection/views/IDeckScreenPort.h"
#include "game/meta/collection/upgrade/ILevelupScreenPort.h"
#include "game/meta/progression/quests/IQuestPort.h"
#include "game/meta/progression/skilltree/ISkillTreePort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/tutorial/steps/StepGears.h"
#include "game/tutorial/triggers/TutorialTriggers.h"

namespace {

// Commas go only between the parts: "A" and "B" give "A,B", and an empty list gives an empty
// string.
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? "," : "") + parts[i];
  return text;
}

std::string NameOf(ItemNames id) { return std::string(engine::json::EnumToString(id)); }

// Accepts null, so callers can pass what a Ref holds without first checking that its button still
// exists.
bool ShownInScene(const engine::Button* button) {
  return button && button->GetGameObject().ActiveInHierarchy();
}

// A click on the button, or its going away (warned about), whichever first.
engine::Task<> WaitForClick(engine::Button& button, const char* step) {
  engine::Ref<engine::Button> watched(&button);
  bool clicked = false;
  engine::Subscription listener = button.onClick.Subscribe([&clicked] { clicked = true; });
  // The check that finds the button gone also ends the wait, so the warning is logged at most
  // once. Callers aren't told which of the two happened and carry on the same way after either.
  co_await engine::WaitUntil([&] {
    if (!watched) engine::Log::Warning(std::string(step) + ": the button went away while it was waited on.");
    return clicked || !watched;
  });
}

bool FunnelsOn() { return RemoteConfigOrDefaults<ABTestingFTUE>().Activate; }

}  // namespace

engine::Task<> WaitForTargetClicked(TutorialSystem& system, const FingerLook& finger, engine::Button& button,
                                    bool attach) {
  finger.Point(system, button.GetTransform(), attach);
  TutorialInputInterceptor* interceptor = system.InputInterceptor();
  if (interceptor) interceptor->SetTarget(&button);
  co_await WaitForClick(button, "A loop through buttons");
  // Unlike GuideTap, this clears the interceptor's target itself, so whatever tap follows has to
  // set its own.
  if (interceptor) interceptor->ClearTarget();
  if (TutorialUISystem* ui = system.UI()) ui->HideFinger();
}

// Searches the deck's views at each call instead of keeping a pointer, so it finds the card's
// present button. A card whose button is hidden counts as not found.
engine::Button* DeckCardButton::GetButton() const {
  if (IDeckScreenPort* deck = TutorialPort<IDeckScreenPort>::Current())
    for (const auto& card : deck->GetViews())
      if (card.gear == Gear && card.button && card.button->GetGameObject().ActiveInHierarchy())
        return card.button.Get();
  engine::Log::Warning("Couldn't find gear view");
  return nullptr;
}

engine::Task<> LoopThroughDeckCards::BeforeLoop(TutorialSystem& system) {
  TutorialPort<IDeckScreenPort>::Required("LoopThroughDeckCards");
  // The lists belong to the step object, so without this a second run would report the gears of
  // the first one too.
  _equippedGearNamesForAnalytics.clear();
  _gearsEquipped.clear();
  co_await ALoopThroughButtonsStep::BeforeLoop(system);
}

std::vector<DeckCardButton> LoopThroughDeckCards::GetTargets(TutorialSystem&) {
  GearService* gears = &StepGears::Require("LoopThroughDeckCards");
  const auto& inventory = gears->Inventory();
  std::vector<GearService::GearPtr> candidates;
  // The authored list is read only when its flag says so, as the sacrifice
  // loop reads its own.
  if (_setSpecificGears)
    for (ItemNames id : _specificGearsToEquip) {
      auto found = std::find_if(inventory.begin(), inventory.end(),
                                [&](const auto& g) { return g && !g->IsEquipped() && g->Id() == id; });
      if (found != inventory.end()) candidates.push_back(*found);
    }
  // Also reached when specific gears were asked for but none of them is in the inventory
  // unequipped.
  if (candidates.empty())
    for (const auto& gear : inventory)
      if (gear && !gear->IsEquipped()) candidates.push_back(gear);
  // At the threshold level itself the authored or inventory order still stands; sorting starts one
  // level above it.
  if (TutorialTriggers::LevelCounter() > _equipMostPowerfulIfAboveLevel) GearExtension::SortByPower(candidates, true);
  std::vector<GearService::GearPtr> fallback;
  if (_skipAlreadyEquippedGearTypes) {
    // A gear whose kind is already equipped is moved to the fallback list, not dropped. Both lists
    // keep the order the candidates had, so an earlier sort by power still holds within each.
    auto equippedKind = [&](const GearService::GearPtr& gear) {
      return std::any_of(inventory.begin(), inventory.end(),
                         [&](const auto& g) { return g && g->IsEquipped() && g->Id() == gear->Id(); });
    };
    std::vector<GearService::GearPtr> preferred;
    for (const auto& gear : candidates) (equippedKind(gear) ? fallback : preferred).push_back(gear);
    candidates = std::move(preferred);
  }
  // With a loop count of 3 and two empty slots, two targets are wanted; one preferred gear and
  // four fallback ones then give one of each. The lower bound of 0 keeps a negative count from
  // becoming a huge size_t.
  const auto wanted =
      static_cast<size_t>(std::max(0, std::min(_loopCount, gears->Deckbuilding().GetEmptySlotAmount())));
  std::vector<DeckCardButton> targets;
  for (const auto* list : {&candidates, &fallback})
    for (const auto& gear : *list)
      if (targets.size() < wanted) targets.emplace_back(gear);
  return targets;
}

engine::Task<> LoopThroughDeckCards::BeforeIteration(TutorialSystem&, DeckCardButton& target) {
  bool scrolled = false;
  TutorialPort<IDeckScreenPort>::Required("LoopThroughDeckCards").ScrollToGear(target.Gear, [&scrolled] { scrolled = true; }, false);
  // Only the scroll's callback ends this wait; it has no time limit, unlike the scroll in
  // ScrollToDummyAndHighlight.
  co_await engine::WaitUntil([&] { return scrolled; });
  co_await engine::WaitForEndOfFrame();
}

engine::Task<> LoopThroughDeckCards::AfterIteration(TutorialSystem& system, DeckCardButton& target) {
  _equippedGearNamesForAnalytics.push_back(NameOf(target.Gear->Id()));
  IDeckScreenPort& deck = TutorialPort<IDeckScreenPort>::Required("LoopThroughDeckCards");
  bool animationEnded = false;
  // Subscribed before the Add button can be tapped: the animation may end before the click wait
  // has returned, and a later listener would miss it.
  engine::Subscription listener = deck.OnEquipAnimationEnd().Subscribe([&animationEnded] { animationEnded = true; });
  engine::Button* add = deck.ActionViewAddButton();
  if (!add) throw engine::InvalidOperation("LoopThroughDeckCards: the gear's action panel has no Add button");
  co_await WaitForTargetClicked(system, *this, *add, true);
  _gearsEquipped.push_back(true);
  co_await engine::WaitUntil([&] { return animationEnded; });
  listener.Reset();
  co_await engine::WaitForSecondsRealtime(0.25f);
}

engine::Task<> LoopThroughDeckCards::AfterLoop(TutorialSystem&) {
  // Stands beside the list of names in the other event: two gears equipped give "True,True" for
  // two names.
  std::vector<std::string> equipped(_gearsEquipped.size(), "True");
  FunnelWrapper::TrackFunnel(TutorialSystem::FunnelName(), _stepNameClickCollectionItem,
                             {{"gear_name", Joined(_equippedGearNamesForAnalytics)}});
  FunnelWrapper::TrackFunnel(TutorialSystem::FunnelName(), _stepNameClickEquipButton,
                             {{"gear_equipped", Joined(equipped)}});
  co_await engine::WaitForSeconds(0.25f);
  auto* gears = BaseGameContext::Get<GearService>();
  // Guards the access to the first gear below, to which the deck is scrolled back once the loop is
  // over.
  if (!gears || gears->Inventory().Count() == 0)
    throw engine::InvalidOperation("LoopThroughDeckCards: no gear to scroll back to");
  TutorialPort<IDeckScreenPort>::Required("LoopThroughDeckCards").ScrollToGear(gears->Inventory()[0], {}, false);
}

std::vector<SimpleButton> LoopThroughFreeBlessingsStep::GetTargets(TutorialSystem&) {
  const ABTestingFTUE& ftue = RemoteConfigOrDefaults<ABTestingFTUE>();
  auto* registry = TutorialTargetRegistry::Instance();
  BlessingsManager* blessings = BlessingsManager::Instance();
  std::vector<SimpleButton> targets;
  for (const std::string& id : ftue.ComputeFreeBlessingsId()) {
    auto* purchase = registry ? registry->GetTarget<PurchaseButton>(id) : nullptr;
    if (!purchase || !purchase->GetGameObject().ActiveInHierarchy()) continue;
    // The price is judged by the type of the current transaction, so a listed button that now
    // costs something is passed over.
    if (!dynamic_cast<const FreeTransaction*>(purchase->GetCurrentTransaction().get())) continue;
    BlessingType type = BlessingType::Speed;
    for (const auto& [kind, targetId] : ABTestingFTUE::BlessingsTargetId())
      if (targetId == id) type = kind;
    // Without a blessings manager nothing counts as claimable, and the list of targets stays
    // empty.
    if (!blessings || !blessings->IsBlessingClaimable(type)) continue;
    if (purchase->Button) targets.emplace_back(purchase->Button.Get());
  }
  // Guides the player from left to right on screen, whatever order the configuration lists the ids
  // in; buttons at the same x keep that order.
  std::stable_sort(targets.begin(), targets.end(), [](const SimpleButton& a, const SimpleButton& b) {
    return a.GetButton()->GetTransform().Position().x < b.GetButton()->GetTransform().Position().x;
  });
  return targets;
}

// The index is a gift's position among all the shop's freebies, as counted in GetTargets; a fourth
// gift would be reported as "undefined".
std::string LoopThroughFreebies::GetFunnelStep(int32_t index) {
  switch (index) {
    case 0:
      return "blue_freebie_claimed";
    case 1:
      return "green_freebie_claimed";
    case 2:
      return "gem_freebie_claimed";
    default:
      return "undefined";
  }
}

std::vector<FreebieButton> LoopThroughFreebies::GetTargets(TutorialSystem&) {
  std::vector<FreebieButton> targets;
  // The number counts every gift found, the ones passed over too.
  int32_t number = 0;
  for (auto& freebie : TutorialPort<IShopPort>::Required("LoopThroughFreebies").Freebies()) {
    // If the first gift is already claimed, the second still gets index 1 and
    // "green_freebie_claimed"; counting only the targets would report it as the blue one.
    const int32_t index = number++;
    if (freebie.claimable && !freebie.random) targets.emplace_back(std::move(freebie), GetFunnelStep(index));
  }
  return targets;
}

engine::Task<> LoopThroughFreebies::AfterIteration(TutorialSystem& system, FreebieButton& target) {
  co_await ALoopThroughButtonsStep::AfterIteration(system, target);
  if (FunnelsOn())
    FunnelWrapper::TrackFunnel(TutorialSystem::FunnelName(), target.FunnelStep,
                               {{"item_id", NameOf(target.Freebie.item) + "_" + target.Freebie.rewardValueText}});
}

engine::Task<> LoopThroughSkillTreeNodes::Execute(TutorialSystem& system) {
  if (TutorialUISystem* ui = system.UI()) ui->HideFinger();
  co_await engine::WaitForEndOfFrame();
  std::vector<engine::Ref<engine::Button>> skills;
  // The buttons shown now are the only ones considered in this run; nodes that appear later are
  // not added. Refs are kept because a button may be destroyed during one of the waits.
  for (engine::Button* button : TutorialPort<ISkillTreePort>::Required("LoopThroughSkillTreeNodes").SkillButtons())
    if (ShownInScene(button)) skills.emplace_back(button);
  std::vector<std::string> bought;
  // Counted per run: a replayed tutorial buys up to its limit again.
  int32_t currentSkillCount = 0;
  while (true) {
    ++currentSkillCount;
    // Asked again at each pass: the screen may have closed during a wait.
    ISkillTreePort& tree = TutorialPort<ISkillTreePort>::Required("LoopThroughSkillTreeNodes");
    // Takes the first button in list order that is shown, current and affordable. This is judged
    // afresh at each pass, so a purchase can make another node of the list eligible. Finding none
    // is the normal end of the loop.
    auto candidate = std::find_if(skills.begin(), skills.end(), [&](const engine::Ref<engine::Button>& skill) {
      return ShownInScene(skill.Get()) && tree.IsCurrentAndAffordable(*skill);
    });
    if (candidate == skills.end()) break;
    engine::Ref<engine::Button> skill = *candidate;
    // Read before the waits, while the button is known to exist; it is recorded only once the
    // click wait is over.
    std::string id = tree.SkillId(*skill);
    co_await engine::WaitUntil([] {
      // A closed screen must end this wait as well, since no port is then left to report that the
      // scrolling is over.
      ISkillTreePort* port = TutorialPort<ISkillTreePort>::Current();
      return !port || !port->IsScrolling();
    });
    if (!skill) continue;
    if (TutorialInputInterceptor* interceptor = system.InputInterceptor()) interceptor->SetTarget(skill.Get());
    Point(system, skill->GetTransform(), false);
    co_await WaitForClick(*skill, "LoopThroughSkillTreeNodes");
    bought.push_back(std::move(id));
    if (TutorialUISystem* ui = system.UI()) ui->HideFinger();
    co_await engine::WaitForEndOfFrame();
    // A negative limit means none, and the loop then runs until no node is affordable. With a
    // limit of 2 it stops at the end of the second pass.
    if (_maxSkillCount >= 0 && currentSkillCount >= _maxSkillCount) break;
  }
  FunnelWrapper::TrackFunnel(TutorialSystem::FunnelName(), "skill_upgraded", {{"talent_id", Joined(bought)}});
}

engine::Task<> LoopThroughSacrificeGears::Execute(TutorialSystem& system) {
  if (!TutorialPort<ILevelupScreenPort>::Current()) {
    engine::Log::Warning("[LoopThroughSacrificeGears] GearLevelupScreen not found. Make sure the screen is initialized.");
    co_return;
  }
  co_await engine::WaitForEndOfFrame();
  ILevelupScreenPort& screen = TutorialPort<ILevelupScreenPort>::Required("LoopThroughSacrificeGears");
  GearService* gears = &StepGears::Require("LoopThroughSacrificeGears");
  // A snapshot from the start of the step: gears the player had already selected are not taken as
  // candidates. The loop below reads the selection again for each pick.
  const auto selectedOnScreen = screen.SelectedGears();
  auto contains = [](const std::vector<GearService::GearPtr>& list, const GearService::GearPtr& gear) {
    return std::find(list.begin(), list.end(), gear) != list.end();
  };
  auto free = [&](const GearService::GearPtr& gear) {
    return gear && !gear->IsEquipped() && !contains(selectedOnScreen, gear);
  };
  std::vector<GearService::GearPtr> candidates;
  // How many gears to select, kept apart from the number of candidates, because the list may hold
  // spares. With five free gears and a maximum of 3, the count is 3, and the loop moves on to a
  // spare when a candidate has no usable card. A maximum below 1 takes all the free gears.
  size_t count = 0;
  if (_setSpecificGears)
    for (ItemNames id : _specificGearsToSacrifice) {
      // Gears already taken are skipped, so an id listed twice picks two different gears of that
      // kind.
      auto found = std::find_if(gears->Inventory().begin(), gears->Inventory().end(), [&](const auto& gear) {
        return free(gear) && !contains(candidates, gear) && gear->Id() == id;
      });
      if (found == gears->Inventory().end()) continue;
      candidates.push_back(*found);
      ++count;
    }
  if (candidates.empty()) {
    for (const auto& gear : gears->Inventory())
      if (free(gear)) candidates.push_back(gear);
    GearExtension::SortByPower(candidates, false);
    if (!_setSpecificGears)
      count = _maxGearCount < 1 ? candidates.size() : std::min(candidates.size(), static_cast<size_t>(_maxGearCount));
  }
  if (_setFirstGearViews && _maxGearCount > 0) {
    auto views = screen.GetViews();
    // Searches from the back, so this is the last card on the screen whose gear is neither a dummy
    // nor equipped.
    auto last = std::find_if(views.rbegin(), views.rend(),
                             [](const TutorialGearCard& c) { return c.gear && !c.gear->IsDummy() && !c.gear->IsEquipped(); });
    if (last == views.rend()) throw engine::InvalidOperation("LoopThroughSacrificeGears: no card to add candidates from");
    // Adds the same gear several times. The loop below uses only its id and leaves out selected
    // cards, so each repeat can lead to another card of that kind. The count is not raised, so
    // these serve only as spares.
    candidates.insert(candidates.end(), static_cast<size_t>(_maxGearCount), last->gear);
  }
  std::vector<std::string> names;
  size_t selected = 0;
  // `index` advances with each candidate tried, `selected` only after a click wait, so candidates
  // without a card can't keep the loop going forever.
  for (size_t index = 0; selected < count && index < candidates.size();) {
    ILevelupScreenPort& levelup = TutorialPort<ILevelupScreenPort>::Required("LoopThroughSacrificeGears");
    // Not asked before the first pick, so a preview already at the maximum level doesn't end the
    // loop with nothing selected.
    if (selected > 0 && levelup.IsPreviewMaxLevel()) break;
    const GearService::GearPtr gear = candidates[index++];
    const auto chosen = levelup.SelectedGears();
    auto views = levelup.GetViews();
    // Matches by id, so the card may show another gear of the same kind than the candidate; that
    // is why the name reported later comes from the card.
    auto card = std::find_if(views.begin(), views.end(), [&](const TutorialGearCard& c) {
      return c.root && c.root->GetGameObject().ActiveInHierarchy() && c.gear && c.gear->Id() == gear->Id() &&
             !contains(chosen, c.gear);
    });
    if (card == views.end() || !card->button) continue;
    const TutorialGearCard target = *card;
    co_await engine::WaitForEndOfFrame();
    // The wait below also ends when the screen closes, possibly before the callback has come.
    // Sharing the flag keeps it alive for a late call, where a captured local could be gone.
    auto scrolled = std::make_shared<bool>(false);
    levelup.ScrollToGear(target, [scrolled] { *scrolled = true; });
    co_await engine::WaitUntil([&] { return *scrolled || !TutorialPort<ILevelupScreenPort>::Current(); });
    // The card may have been destroyed during the scroll; this candidate is then given up and the
    // next one tried.
    if (!target.button || !target.root) continue;
    Point(system, *target.root, false);
    if (TutorialInputInterceptor* interceptor = system.InputInterceptor()) interceptor->SetTarget(target.button.Get());
    co_await WaitForClick(*target.button, "LoopThroughSacrificeGears");
    if (TutorialUISystem* ui = system.UI()) ui->HideFinger();
    if (TutorialInputInterceptor* interceptor = system.InputInterceptor()) interceptor->ClearTarget();
    names.push_back(NameOf(target.gear->Id()));
    ++selected;
    co_await engine::WaitForEndOfFrame();
  }
  FunnelWrapper::TrackFunnel(TutorialSystem::FunnelName(), "sacrifices_selected", {{"gear_name", Joined(names)}});
  if (TutorialUISystem* ui = system.UI()) ui->HideFinger();
}

engine::Task<> ForceToClaimQuest::Execute(TutorialSystem& system) {
  co_await engine::WaitForEndOfFrame();
  IQuestPort* quests = TutorialPort<IQuestPort>::Current();
  if (!quests || !quests->HasPendingQuestsToClaim()) {
    engine::Log::Warning("No pending quests to claim!");
    co_return;
  }
  // Daily quests come first; the weekly group is opened only when the daily one has nothing to
  // claim.
  const QuestGroupType group = quests->DailyGroupHasClaimableQuest() ? QuestGroupType::Daily : QuestGroupType::Weekly;
  co_await engine::WaitUntil([] {
    IQuestPort* port = TutorialPort<IQuestPort>::Current();
    return !port || port->IsQuestPopupOpen();
  });
  // The pointer from before the wait may be stale, since the wait also ends when the port is gone,
  // so it is fetched again.
  quests = &TutorialPort<IQuestPort>::Required("ForceToClaimQuest");
  quests->OpenQuestScreen(group);
  co_await engine::WaitForEndOfFrame();
  auto claimable = TutorialPort<IQuestPort>::Required("ForceToClaimQuest").GetClaimableQuests();
  std::vector<std::string> ids;
  for (const auto& quest : claimable) ids.push_back(quest.id);
  // Sent before the check for an empty list, so when nothing is claimable the event still goes out
  // with an empty id.
  if (FunnelsOn()) FunnelWrapper::TrackFunnel(TutorialSystem::FunnelName(), "quest_complete", {{"quest_id", Joined(ids)}});
  if (claimable.empty()) co_return;
  // Only the first quest is guided to, though the event above names them all. The copy stays
  // usable through the pause, and its two Refs are tested again afterwards.
  TutorialClaimableQuest quest = claimable.front();
  co_await engine::WaitForSeconds(_waitTimeBeforeStep);
  if (!quest.claimButton || !quest.claimButtonObject) {
    engine::Log::Warning("ForceToClaimQuest: the quest's claim button went away.");
    co_return;
  }
  // Attached, the finger follows the button's separate object; otherwise it is placed once at the
  // position of the button itself.
  Point(system, _attachAsTargerChild ? *quest.claimButtonObject : quest.claimButton->GetTransform(),
        _attachAsTargerChild);
  if (TutorialInputInterceptor* interceptor = system.InputInterceptor()) interceptor->SetTarget(quest.claimButton.Get());
  co_await WaitForClick(*quest.claimButton, "ForceToClaimQuest");
  if (FunnelsOn()) FunnelWrapper::TrackFunnel(TutorialSystem::FunnelName(), "click_quest_claim_button", {{"quest_id", quest.id}});
  if (TutorialUISystem* ui = system.UI()) ui->HideFinger();
  co_await engine::WaitForEndOfFrame();
}

namespace LoopSteps {

// These share the ATutorialStep registry with the steps of InteractionSteps, so the names have to
// be distinct across both lists.
void RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<ATutorialStep>::Register<LoopThroughDeckCards>("LoopThroughDeckCards");
  Polymorphic<ATutorialStep>::Register<LoopThroughFreeBlessingsStep>("LoopThroughFreeBlessingsStep");
  Polymorphic<ATutorialStep>::Register<LoopThroughFreebies>("LoopThroughFreebies");
  Polymorphic<ATutorialStep>::Register<LoopThroughSkillTreeNodes>("LoopThroughSkillTreeNodes");
  Polymorphic<ATutorialStep>::Register<ForceToClaimQuest>("ForceToClaimQuest");
  Polymorphic<ATutorialStep>::Register<LoopThroughSacrificeGears>("LoopThroughSacrificeGears");
}

}  // namespace LoopSteps
