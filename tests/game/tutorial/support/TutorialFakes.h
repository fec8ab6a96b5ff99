/*
 * Lets tutorial code run against plain objects instead of real screens. Creating a fake registers
 * it for its port; from then on the tutorial's queries are answered from public fields the test
 * sets, and many of its commands are logged in vectors or counters the test reads. Events go the
 * other way: the test invokes them to play the part of the screen. Scroll and move callbacks run
 * inside the call itself, so a step may go on before the call has returned.
 */
#pragma once
// Stand-ins for the screens and features the tutorials reach through their
// ports, each installed while it lives and set by the test.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/seams/IDailyChestPort.h"
#include "game/meta/collection/views/IDeckScreenPort.h"
#include "game/meta/progression/summon/IGachaPort.h"
#include "game/tutorial/seams/ILiveOpsPort.h"
#include "game/meta/collection/upgrade/ILevelupScreenPort.h"
#include "game/meta/menu/screens/IMainMenuPort.h"
#include "game/meta/progression/quests/IQuestPort.h"
#include "game/tutorial/seams/IShopPort.h"
#include "game/meta/progression/skilltree/ISkillTreePort.h"
#include "game/ui/tutorial/TutorialPort.h"

namespace tutorial_fakes {

// Ties registration to lifetime. Install runs before the derived fake's fields are initialized and
// Uninstall after they are destroyed, so the port must not be called while a fake is being built
// or torn down.
template <class Port>
class Installed : public Port {
 public:
  Installed() { TutorialPort<Port>::Install(this); }
  ~Installed() override { TutorialPort<Port>::Uninstall(this); }
  // A copy would skip the installing constructor, yet its destructor would still call Uninstall.
  // Declaring these also rules out implicit moves, so the registered address stays valid.
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

struct DailyChest final : Installed<IDailyChestPort> {
  bool enabled = false, unlockMoment = false;
  bool IsFeatureEnabled() const override { return enabled; }
  // unlockMoment has no effect alone: with enabled false, both queries answer false.
  bool IsFeatureEnableAndIsUnlockLevel() const override { return enabled && unlockMoment; }
  DailyChestService* Service() const override { return nullptr; }
  DailyChestView* Strip() override { return nullptr; }
};

struct Quests final : Installed<IQuestPort> {
  // These flags are not derived from the claimable map below, so a test that fills the map must
  // set them as well.
  bool pending = false, dailyClaimable = false, popupOpen = false;
  engine::Event<const std::vector<std::string>&> completed;
  std::vector<QuestGroupType> screensOpened;
  // The claimable quests of each group's screen.
  std::map<QuestGroupType, std::vector<TutorialClaimableQuest>> claimable;
  bool HasPendingQuestsToClaim() const override { return pending; }
  engine::Event<const std::vector<std::string>&>& OnQuestCompleted() override { return completed; }
  bool DailyGroupHasClaimableQuest() const override { return dailyClaimable; }
  bool IsQuestPopupOpen() const override { return popupOpen; }
  void OpenQuestScreen(QuestGroupType group) override { screensOpened.push_back(group); }
  std::vector<TutorialClaimableQuest> GetClaimableQuests() const override {
    // The answer follows the screen opened last: after opening one group and then another, only
    // the second group's quests are returned. Before any screen is opened the list is empty, even
    // if claimable is filled. The contains check keeps at() from throwing.
    if (screensOpened.empty() || !claimable.contains(screensOpened.back())) return {};
    return claimable.at(screensOpened.back());
  }
};

struct MainMenu final : Installed<IMainMenuPort> {
  bool menuOpen = true, preGameOpen = false;
  engine::Event<bool> shown;
  std::vector<TabId> tabsOpened;
  int fights = 0;
  bool IsMainMenuOpen() const override { return menuOpen; }
  bool IsPreGameScreenOpen() const override { return preGameOpen; }
  // Only the tab is logged; menuOpen stays as the test set it, and the flag argument is dropped.
  void SimulateClickOnTab(TabId tab, bool) override { tabsOpened.push_back(tab); }
  void StartFight() override { ++fights; }
  engine::Event<bool>& OnPreGameScreenShown() override { return shown; }
  // The field changes before the event fires, so a listener that asks IsPreGameScreenOpen gets the
  // new answer.
  void Show(bool open) {
    preGameOpen = open;
    shown.Invoke(open);
  }
};

struct DeckScreen final : Installed<IDeckScreenPort> {
  // Not linked to the shown event: a test that opens the screen sets this and then invokes shown
  // itself.
  bool open = false;
  engine::Event<bool> shown;
  std::shared_ptr<Gear> upgrading;
  std::vector<TutorialGearCard> cards;
  std::vector<std::shared_ptr<Gear>> scrolledTo;
  engine::Event<> equipAnimationEnd;
  engine::Ref<engine::Button> addButton;
  std::shared_ptr<Gear> UpgradingGear() const override { return upgrading; }
  std::vector<TutorialGearCard> slots;
  std::vector<TutorialGearCard> GetViews() const override { return cards; }
  std::vector<TutorialGearCard> GetSlotViews() const override { return slots; }
  bool scrollEnds = true;  // false: the scroll never reports its end
  void ScrollToGear(const std::shared_ptr<Gear>& gear, std::function<void()> onComplete, bool) override {
    // Logged before the callback, so code run by onComplete already finds this gear in the list.
    scrolledTo.push_back(gear);
    if (onComplete && scrollEnds) onComplete();
  }
  std::optional<TutorialGearCard> GetGearView(const std::shared_ptr<Gear>& gear) const override {
    // Matches by pointer, so another Gear with the same id is not found, and the cards in slots
    // are not searched.
    for (const TutorialGearCard& card : cards)
      if (card.gear == gear) return card;
    return std::nullopt;
  }
  bool hasScrollView = true;
  std::vector<float> verticalScrolls;
  bool ScrollToVerticalPosition(float position, float, engine::Ease, std::function<void()> onComplete) override {
    // Without a scroll view nothing is logged and onComplete is not called, and false tells the
    // caller so. With scrollEnds false the result is still true, but the callback never comes.
    if (!hasScrollView) return false;
    verticalScrolls.push_back(position);
    if (onComplete && scrollEnds) onComplete();
    return true;
  }
  engine::Ref<engine::RectTransform> viewport;
  const engine::RectTransform* Viewport() const override { return viewport.Get(); }
  bool animating = false;
  bool IsAnimating() const override { return animating; }
  std::vector<int32_t> unlockAnimations;
  // Does not touch animating; a test that wants the screen busy during the animation sets that
  // flag itself.
  void PlaySlotUnlockAnimation(int32_t slot) override { unlockAnimations.push_back(slot); }
  engine::Event<>& OnEquipAnimationEnd() override { return equipAnimationEnd; }
  engine::Button* ActionViewAddButton() const override { return addButton.Get(); }
  bool IsDeckScreenOpen() const override { return open; }
  engine::Event<bool>& OnDeckScreenShown() override { return shown; }
};

// Chained offers are popups of the class ChainedOfferPopup or derived ones.
template <class ChainedOfferPopup>
struct LiveOps final : Installed<ILiveOpsPort> {
  // Carries the popup by reference, so the popup must live until Invoke returns.
  engine::Event<Popup&> shown;
  engine::Event<Popup&>& OnLiveOpsPopupShown() override { return shown; }
  bool IsChainedOfferPopup(const Popup& popup) const override {
    return dynamic_cast<const ChainedOfferPopup*>(&popup) != nullptr;
  }
  ChainedOfferFirstStep ActiveChainedOfferFirstButton() const override { return {}; }
};

struct Shop final : Installed<IShopPort> {
  std::vector<TutorialFreebie> freebies;
  // Independent of freebies: filling that list alone leaves DoesHaveFreebie false.
  bool hasFreebie = false;
  std::vector<TutorialFreebie> Freebies() const override { return freebies; }
  bool DoesHaveFreebie() const override { return hasFreebie; }
  bool MoveToPosition(engine::Transform&, std::function<void()> onComplete) override {
    if (onComplete) onComplete();
    return true;
  }
};

// Skills bought by a click: a bought skill is no longer current.
struct SkillTree final : Installed<ISkillTreePort> {
  struct Skill {
    engine::Button* button;
    std::string id;
    bool affordable = true, bought = false;
  };
  std::vector<Skill> skills;
  bool scrolling = false;
  std::vector<engine::Subscription> purchases;
  void Add(engine::Button& button, std::string id, bool affordable = true) {
    skills.push_back({&button, std::move(id), affordable});
    // The handler keeps an index, not a reference, because a later Add may reallocate skills. With
    // two skills added, clicking the second sets skills[1].bought; it then stops being current,
    // but SkillButtons still lists it. Entries must not be removed or reordered, or the indices
    // would point at the wrong skill.
    purchases.push_back(button.onClick.Subscribe([this, index = skills.size() - 1] { skills[index].bought = true; }));
  }
  std::vector<engine::Button*> SkillButtons() const override {
    std::vector<engine::Button*> buttons;
    for (const auto& skill : skills) buttons.push_back(skill.button);
    return buttons;
  }
  // The button must be one that was given to Add; it is matched by address.
  const Skill& Of(const engine::Button& button) const {
    return *std::find_if(skills.begin(), skills.end(), [&](const Skill& s) { return s.button == &button; });
  }
  bool IsCurrentAndAffordable(const engine::Button& button) const override {
    return Of(button).affordable && !Of(button).bought;
  }
  std::string SkillId(const engine::Button& button) const override { return Of(button).id; }
  bool IsScrolling() const override { return scrolling; }
};

// Pressing a card chooses its gear; the preview is at its maximum once
// `maxAfter` gears are chosen.
struct LevelupScreen final : Installed<ILevelupScreenPort> {
  bool shown = true;
  std::shared_ptr<Gear> leveling;
  std::vector<TutorialGearCard> cards;
  std::vector<std::shared_ptr<Gear>> chosen;
  // The default is out of reach, so the preview never reports its maximum. With 2, it does so from
  // the second press on; with 0, at once.
  size_t maxAfter = SIZE_MAX;
  std::vector<engine::Subscription> presses;
  void Add(const std::shared_ptr<Gear>& gear, engine::GameObject& object, engine::Button& button) {
    cards.push_back({.gear = gear, .button = &button, .root = &object.GetTransform()});
    // A press only ever adds: pressing the same card twice puts its gear in chosen twice, and both
    // count towards maxAfter.
    presses.push_back(button.onClick.Subscribe([this, gear] { chosen.push_back(gear); }));
  }
  bool IsShown() const override { return shown; }
  std::shared_ptr<Gear> LevelingUpGear() const override { return leveling; }
  std::vector<std::shared_ptr<Gear>> SelectedGears() const override { return chosen; }
  std::vector<TutorialGearCard> GetViews() const override { return cards; }
  void ScrollToGear(const TutorialGearCard&, std::function<void()> onComplete) override { onComplete(); }
  bool IsPreviewMaxLevel() const override { return chosen.size() >= maxAfter; }
};

struct Gacha final : Installed<IGachaPort> {
  bool open = true;
  engine::Event<const std::vector<ItemNames>&> summoned;
  // While closed there is no event to subscribe to, so callers get null. Closing does not clear
  // summoned, so handlers subscribed earlier can still be reached by invoking it.
  engine::Event<const std::vector<ItemNames>&>* OnSummoned() override { return open ? &summoned : nullptr; }
  SummonScreen* CurrentSummonScreen() const override { return nullptr; }
  BannerNavigationBar* NavigationBar() const override { return nullptr; }
  void OpenBanner(BannerSO&) override {}
};

}  // namespace tutorial_fakes
