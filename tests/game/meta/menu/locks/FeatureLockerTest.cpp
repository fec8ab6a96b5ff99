// Feature locks on menu elements: hidden, foreshadowed and pending by the
// level counter, saved before their popup opens, played one after another by
// the menu's entry flow, and the save-only unlock of the tutorial.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/core/sequences/SequenceService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/data/WorldMetaLockManager.h"
#include "game/meta/menu/locks/FeatureLockerSequenceItem.h"
#include "game/meta/menu/locks/LockedTabButtonController.h"
#include "game/meta/menu/screens/LateralTab.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/shop/purchase/ShopTemplates.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"
#include "game/core/CoreTestContext.h"
#include "game/data/DataTestSupport.h"

using engine::GameObject;

namespace {

class FeatureLockerTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    engine::Screen::SetResolution(720, 1280);
    cairn = GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    // The save records have to be loaded before any locker is made, because the helpers below and
    // the lockers read the level counter and the saved unlocks from them.
    auto init = cairn->InitializeAsync(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    auto* context = GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
    context->registerServices = [this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<SequenceService>());
      auto service = std::make_unique<FeatureUnlockerService>();
      // The registry owns the service. The fixture keeps a borrowed pointer, which is set only
      // when the context calls this function during its startup.
      unlocker = service.get();
      registry.Add(std::move(service));
    };
    // The startup task is not there from the beginning, so its validity is tested before its
    // completion. Waiting here also ensures that unlocker is set before it is used below.
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
    GameObject* ui = GameObject::CreateWith<engine::RectTransform>("UIManager");
    ui->AddComponent<engine::Canvas>();
    auto* manager = ui->AddComponent<UIManager>();
    popups = ui->AddComponent<PopupSystem>();
    manager->_popupSystem = popups;
    popups->_root = &static_cast<engine::RectTransform&>(
        GameObject::CreateWith<engine::RectTransform>("PopUps", &ui->GetTransform())->GetTransform());
    // Popups are made from the templates in this dictionary. Here it holds just the unlock popup;
    // a derived fixture adds the others it needs.
    auto dictionary = std::make_shared<PopupDictionnarySO>();
    dictionary->Popups.push_back(MainMenuTemplates::FeatureUnlockedPopupTemplate());
    popups->_popupDictionnary = dictionary;
    // Records ids in the order they are announced. Registration can announce too, so tests clear
    // the list after making their lockers when they want only what follows.
    announced = unlocker->onFeatureUnlock.Subscribe([this](const std::string& id) { announcements.push_back(id); });
    Frame();
  }

  // Writes the field and notifies nobody. Lockers compare it when they register, so a test sets
  // the level before it makes the locker.
  void SetLevel(int32_t counter) { cairn->GetData<GameParams>()->AnalyticsTracking = counter; }
  UIUnlockSave& Unlocks() { return *cairn->GetData<UIUnlockSave>(); }

  // With the defaults the element is hidden below level 3, foreshadowed at 3 and 4, and due from
  // 5. A foreshadow level of -1 means that it is never foreshadowed.
  struct Options {
    int32_t unlock = 5;
    int32_t foreshadow = 3;
    bool teaser = true;  // the button has a foreshadowed look
    bool popup = true;
    bool target = true;
  };
  // A menu element with its access button and level locker, created and enabled.
  LevelFeatureLocker* MakeLocker(const std::string& id, Options options) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>(id);
    // The object stays inactive while it is put together. The locker registers and evaluates
    // itself when it is enabled, so its id, levels and references have to be in place before
    // SetActive(true).
    go->SetActive(false);
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    auto* access = go->AddComponent<AccessControlButton>();
    access->_allowForeshadowed = true;
    // Without an object for this state the button has no foreshadowed look, and the locker falls
    // back to Locked.
    if (options.teaser) access->_stateObjects[AccessState::Foreshadowed] = {GameObject::Create("Teaser", &go->GetTransform())};
    auto* locker = go->AddComponent<LevelFeatureLocker>();
    locker->LockId = id;
    locker->_unlockLevel = options.unlock;
    locker->_foreshadowLevel = options.foreshadow;
    locker->_hasFeatureUnlockPopup = options.popup;
    if (options.target) locker->_targetImage = go->GetComponent<engine::Image>();
    locker->_layoutElement = go->AddComponent<engine::LayoutElement>();
    go->SetActive(true);
    return locker;
  }
  static AccessState StateOf(FeatureLocker* locker) { return locker->GetComponent<AccessControlButton>()->State(); }
  // A hidden element is told apart by being left out of the layout, not by being inactive. The
  // button's state is a separate matter: it can be Locked and still take up its place.
  static bool InLayout(FeatureLocker* locker) { return !locker->_layoutElement->ignoreLayout; }
  // Asks the service's list and not the locker, because that list is what the entry flow plays.
  bool Pending(FeatureLocker* locker) const {
    std::vector<FeatureLocker*> pending = unlocker->ToUnlock();
    return std::find(pending.begin(), pending.end(), locker) != pending.end();
  }
  // The menu's entry flow: one step per pending locker, in list order.
  bool RunEntryFlow(int maxFrames = 1200) {
    auto items = std::make_shared<SequenceItemList>();
    // Each step refers to its locker, so the lockers have to outlive the flow. The list is read
    // once here, and a locker that becomes due later is not part of this run.
    for (FeatureLocker* locker : unlocker->ToUnlock()) items->push_back(std::make_shared<FeatureLockerSequenceItem>(*locker));
    bool done = false;
    BaseGameContext::Get<SequenceService>()->StartNewSequence(
        std::make_shared<SequenceRunner>(items, "Entry", [&done] { done = true; }));
    // Returns false when the frames run out before the last step has ended, so a step that hangs
    // fails the test instead of blocking it.
    return RunUntil([&] { return done; }, maxFrames);
  }
  int OpenUnlockPopups() const {
    int open = 0;
    // Other popups may be active at the same time, so the type is checked before one is counted.
    for (const auto& popup : popups->ActivePopups()) open += dynamic_cast<FeatureUnlockedPopup*>(popup.Get()) != nullptr;
    return open;
  }

  CairnManager* cairn = nullptr;
  FeatureUnlockerService* unlocker = nullptr;
  PopupSystem* popups = nullptr;
  std::vector<std::string> announcements;
  engine::Subscription announced;
};

TEST_F(FeatureLockerTest, TheLevelCounterHidesForeshadowsAndThenMakesTheFeaturePending) {
  struct Case {
    int32_t level;
    Options options;
    AccessState state;
    bool shown;
    bool pending;
  };
  const Case cases[] = {
      {2, {}, AccessState::Locked, false, false},
      {3, {}, AccessState::Foreshadowed, true, false},
      {4, {}, AccessState::Foreshadowed, true, false},
      {4, {.teaser = false}, AccessState::Locked, true, false},  // no teaser look: locked, but in its layout
      {5, {}, AccessState::Foreshadowed, true, true},            // due: pending until the entry flow opens it
      {4, {.foreshadow = -1}, AccessState::Locked, false, false},
      {40, {.unlock = 50, .foreshadow = -1}, AccessState::Locked, false, false},
  };
  for (const Case& c : cases) {
    SetLevel(c.level);
    announcements.clear();
    // Unlocks and registrations go by id, so each case needs its own. Level 4 with the default
    // levels gives Feature4t35, and without the teaser Feature435.
    const std::string id = "Feature" + std::to_string(c.level) + (c.options.teaser ? "t" : "") +
                           std::to_string(c.options.foreshadow) + std::to_string(c.options.unlock);
    LevelFeatureLocker* locker = MakeLocker(id, c.options);
    SCOPED_TRACE(id);
    EXPECT_EQ(StateOf(locker), c.state);
    EXPECT_EQ(InLayout(locker), c.shown);
    // Foreshadowing follows the levels and not the look: the case without a teaser is Locked but
    // still counts as foreshadowing.
    EXPECT_EQ(locker->IsForshadowing(), c.shown);
    EXPECT_EQ(Pending(locker), c.pending);
    // A due locker is announced as soon as it registers, before its popup is played. One that is
    // not due is not announced.
    EXPECT_EQ(announcements, c.pending ? std::vector<std::string>{id} : std::vector<std::string>{});
    EXPECT_FALSE(Unlocks().IsUnlocked(id)) << "nothing is saved before the entry flow";
  }
}

TEST_F(FeatureLockerTest, TheEntryFlowSavesEachUnlockBeforeItsPopupAndPlaysThePopupsOneAfterAnother) {
  SetLevel(5);
  LevelFeatureLocker* first = MakeLocker("First", {});
  LevelFeatureLocker* second = MakeLocker("Second", {});
  std::vector<std::string> trace;
  engine::Subscription firstDone = first->_onUnlocked.Subscribe([&] { trace.push_back("First landed"); });
  engine::Subscription secondDone = second->_onUnlocked.Subscribe([&] { trace.push_back("Second landed"); });
  // Both lockers were already announced when they registered as due. Clearing here leaves just the
  // announcements made by the flow itself.
  announcements.clear();
  bool sawFirstPopup = false;
  bool flowDone = false;
  auto items = std::make_shared<SequenceItemList>();
  for (FeatureLocker* locker : unlocker->ToUnlock()) items->push_back(std::make_shared<FeatureLockerSequenceItem>(*locker));
  // The steps are made in the order in which the lockers registered, which the trace below relies
  // on.
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0]->Name(), "FeatureLockerFirst");
  BaseGameContext::Get<SequenceService>()->StartNewSequence(
      std::make_shared<SequenceRunner>(items, "Entry", [&] { flowDone = true; }));
  // The condition runs again and again while frames pass, so it also serves as a probe: the first
  // time a popup is seen, the save has to hold First but not yet Second.
  ASSERT_TRUE(RunUntil([&] {
    if (OpenUnlockPopups() > 0 && !sawFirstPopup) {
      sawFirstPopup = true;
      EXPECT_TRUE(Unlocks().IsUnlocked("First")) << "saved before its popup opened";
      EXPECT_FALSE(Unlocks().IsUnlocked("Second"));
    }
    // Two popups open at once would mean that the second step began before the first had ended.
    EXPECT_LE(OpenUnlockPopups(), 1);
    return flowDone;
  }, 1200));
  EXPECT_TRUE(sawFirstPopup);
  EXPECT_EQ(trace, (std::vector<std::string>{"First landed", "Second landed"}));
  // Each id is announced once by its own step, in the same order as the landings.
  EXPECT_EQ(announcements, (std::vector<std::string>{"First", "Second"}));
  for (FeatureLocker* locker : {first, second}) {
    EXPECT_EQ(StateOf(locker), AccessState::Unlocked);
    EXPECT_TRUE(Unlocks().IsUnlocked(locker->LockId));
    // The unlocking flag has to be cleared when the step ends, not just the state changed.
    EXPECT_FALSE(locker->IsUnlocking());
  }
}

TEST_F(FeatureLockerTest, AnUnlockPopupWithNothingToFlyToEndsItsStepAtOnce) {
  SetLevel(5);
  LevelFeatureLocker* locker = MakeLocker("NoTarget", {.target = false});
  // A limit of 30 frames in place of the usual 1200. A step that waited for a landing would run
  // past it, while the missing target is logged as an error and the feature still opens.
  ASSERT_TRUE(RunEntryFlow(30)) << "the flow does not wait for a flight that cannot land";
  EXPECT_EQ(StateOf(locker), AccessState::Unlocked);
  EXPECT_EQ(OpenUnlockPopups(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "End target image is null"));
}

TEST_F(FeatureLockerTest, TheFlyingIconWearsItsTargetsLookItsSpriteInItsColour) {
  // A tab's icon is a white sprite; a button's face may be only a colour.
  struct Case {
    const char* sprite;
    engine::Color color;
  };
  // The second target has no sprite and shows only its colour, so an icon that copied the sprite
  // alone would come out wrong.
  for (const Case& target : {Case{"Icons/Tabs/Deck", engine::Color::white()}, Case{"", {0.3f, 0.55f, 0.75f, 1}}}) {
    SCOPED_TRACE(target.sprite);
    SetLevel(5);
    // The sprite is part of the id, so the second case does not meet the unlock saved by the
    // first.
    LevelFeatureLocker* locker = MakeLocker(std::string("Target") + target.sprite, {});
    // The look is changed after the locker registered, so the popup has to read it from the target
    // when it opens or flies, not from a copy taken at registration.
    locker->_targetImage->sprite = target.sprite;
    locker->_targetImage->color = target.color;
    auto items = std::make_shared<SequenceItemList>();
    items->push_back(std::make_shared<FeatureLockerSequenceItem>(*locker));
    bool done = false;
    BaseGameContext::Get<SequenceService>()->StartNewSequence(
        std::make_shared<SequenceRunner>(items, "Entry", [&done] { done = true; }));
    FeatureUnlockedPopup* popup = nullptr;
    // TryGetActive fills in the pointer when it succeeds, so popup may be used only after this
    // wait has passed.
    ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup); }, 60));
    Frames(3);  // the flight starts two frames after the popup opens
    EXPECT_EQ(popup->_image->sprite, target.sprite);
    EXPECT_EQ(popup->_image->color, target.color);
    // Lets the flight finish, so that the next case starts with no popup open and finds its own.
    ASSERT_TRUE(RunUntil([&] { return done; }, 600));
  }
}

TEST_F(FeatureLockerTest, ASaveOnlyUnlockAnnouncesNothingAndLockersMeetItAtTheirNextRegistration) {
  SetLevel(0);
  LevelFeatureLocker* existing = MakeLocker("Deck", {});
  ASSERT_EQ(StateOf(existing), AccessState::Locked);
  announcements.clear();
  // This overload takes no request and only saves. The locker that exists is not told, so it goes
  // on looking locked until it registers again.
  unlocker->Unlock("Deck");
  // Shop has no locker yet, which shows that the service can save an id that nobody has
  // registered.
  unlocker->Unlock("Shop");
  EXPECT_TRUE(announcements.empty());
  EXPECT_TRUE(unlocker->IsUnlocked("Shop"));
  // Created afterwards: open at once, with nothing left to play.
  LevelFeatureLocker* later = MakeLocker("Shop", {});
  // A locker made after the save was never seen locked, so it opens without a popup.
  EXPECT_EQ(StateOf(later), AccessState::Unlocked);
  EXPECT_FALSE(Pending(later));
  // Locked when the id was saved: pending at its next registration, and its popup plays.
  existing->GetGameObject().SetActive(false);
  // Enabling the object again registers the locker again. It was locked on screen when the id was
  // saved, so unlike Shop it still has an opening to show and becomes pending.
  existing->GetGameObject().SetActive(true);
  EXPECT_TRUE(Pending(existing));
  ASSERT_TRUE(RunEntryFlow());
  EXPECT_EQ(StateOf(existing), AccessState::Unlocked);
}

TEST_F(FeatureLockerTest, AnOpeningWhosePopupWasCutShortIsAnnouncedOnceAtTheNextRegistration) {
  SetLevel(5);
  MakeLocker("Cut", {});
  bool sawPopup = false;
  auto items = std::make_shared<SequenceItemList>();
  for (FeatureLocker* locker : unlocker->ToUnlock()) items->push_back(std::make_shared<FeatureLockerSequenceItem>(*locker));
  bool flowDone = false;
  BaseGameContext::Get<SequenceService>()->StartNewSequence(
      std::make_shared<SequenceRunner>(items, "Entry", [&] { flowDone = true; }));
  ASSERT_TRUE(RunUntil([&] {
    if (OpenUnlockPopups() > 0 && !sawPopup) {
      sawPopup = true;
      // The unlock and the note that it is still unannounced are stored together before the popup
      // plays. If the game ends in between, the next run can tell that the announcement is owed.
      EXPECT_EQ(Unlocks().UnannouncedUnlocks, std::vector<std::string>{"Cut"}) << "saved with the unlock";
    }
    return flowDone;
  }, 1200));
  EXPECT_TRUE(sawPopup);
  EXPECT_TRUE(Unlocks().UnannouncedUnlocks.empty()) << "announced at the step's end";

  // The next run after a kill during a popup: the record says unlocked, not announced.
  Unlocks().UIAsset.emplace("Killed", true);
  // Sets up by hand what such an end leaves behind: the id is unlocked and still in the
  // unannounced list.
  Unlocks().UnannouncedUnlocks = {"Killed"};
  // A save from before such records: unlocked and nothing waiting.
  Unlocks().UIAsset.emplace("Older", true);
  announcements.clear();
  LevelFeatureLocker* killed = MakeLocker("Killed", {});
  LevelFeatureLocker* older = MakeLocker("Older", {});
  EXPECT_EQ(StateOf(killed), AccessState::Unlocked);
  EXPECT_FALSE(Pending(killed)) << "no popup again";
  EXPECT_EQ(StateOf(older), AccessState::Unlocked);
  // Only Killed is announced. Older is unlocked as well but is not in the list, so a save without
  // such notes does not announce everything again.
  EXPECT_EQ(announcements, std::vector<std::string>{"Killed"});
  EXPECT_TRUE(Unlocks().UnannouncedUnlocks.empty());
  killed->GetGameObject().SetActive(false);
  killed->GetGameObject().SetActive(true);
  // The first registration took the id off the list, so registering again has nothing left to
  // announce.
  EXPECT_EQ(announcements, std::vector<std::string>{"Killed"}) << "once";
}

TEST_F(FeatureLockerTest, UnlockingAnOpenFeatureChangesNothingButIsStillAnnounced) {
  SetLevel(0);
  unlocker->Unlock("Open");
  LevelFeatureLocker* locker = MakeLocker("Open", {});
  ASSERT_EQ(StateOf(locker), AccessState::Unlocked);
  FeatureUnlockRequest request;
  // The feature is already open, so there is nothing to play: the result is false and the request
  // stays empty.
  EXPECT_FALSE(locker->TryUnlock(request));
  EXPECT_FALSE(request);
  announcements.clear();
  unlocker->Unlock("Open", request);
  EXPECT_FALSE(request);
  // The service announces the id even though nothing changed, so listeners have to cope with
  // hearing about a feature that is already open.
  EXPECT_EQ(announcements, std::vector<std::string>{"Open"});
  EXPECT_EQ(StateOf(locker), AccessState::Unlocked);
}

TEST_F(FeatureLockerTest, ALockerWithoutPopupOpensAtOnce) {
  SetLevel(0);
  LevelFeatureLocker* locker = MakeLocker("Quiet", {.popup = false});
  std::vector<bool> heard;
  int completed = 0;
  engine::Subscription onUnlock = locker->OnUnlock().Subscribe([&](bool open) { heard.push_back(open); });
  engine::Subscription done = locker->_onUnlocked.Subscribe([&] { ++completed; });
  FeatureUnlockRequest request;
  // False does not mean that the unlock failed. It means that no popup is left to play: the locker
  // has opened within this call, as the checks below show without running a frame.
  EXPECT_FALSE(locker->TryUnlock(request));
  EXPECT_FALSE(request);
  EXPECT_EQ(completed, 1);
  ASSERT_FALSE(heard.empty());
  // Only the first value is compared, since the unlock may be reported more than once.
  EXPECT_TRUE(heard.front());
  EXPECT_EQ(StateOf(locker), AccessState::Unlocked);
  EXPECT_TRUE(InLayout(locker));
  EXPECT_TRUE(Unlocks().IsUnlocked("Quiet"));
}

TEST_F(FeatureLockerTest, ASecondLockerOfAnIdLeavingDoesNotTakeTheFirstOnesRegistration) {
  SetLevel(0);
  LevelFeatureLocker* first = MakeLocker("Twin", {});
  LevelFeatureLocker* second = MakeLocker("Twin", {});
  EXPECT_EQ(unlocker->GetFeatureLockerByID("Twin"), first) << "the second is ignored";
  second->GetGameObject().SetActive(false);
  // The one leaving was never registered. Removal has to compare the locker itself, because going
  // by the id alone would drop the first one's entry.
  EXPECT_EQ(unlocker->GetFeatureLockerByID("Twin"), first);
  first->GetGameObject().SetActive(false);
  EXPECT_EQ(unlocker->GetFeatureLockerByID("Twin"), nullptr);
}

TEST_F(FeatureLockerTest, AListenerThatAsksAgainDuringTheAnnouncementDoesNotRecurse) {
  SetLevel(0);
  LevelFeatureLocker* locker = MakeLocker("Echo", {});
  // The save-only unlock tells the locker nothing, so the IsUnlocked call below is what finds the
  // change and raises OnUnlock.
  unlocker->Unlock("Echo");
  int heard = 0;
  engine::Subscription echo = locker->OnUnlock().Subscribe([&](bool) {
    ++heard;
    // Asking from inside the callback would raise the event again if the new state were stored
    // after the announcement. The limit of 100 turns such a loop into a wrong count instead of a
    // stack overflow.
    if (heard < 100) locker->IsUnlocked();
  });
  EXPECT_TRUE(locker->IsUnlocked());
  EXPECT_EQ(heard, 1);
}

TEST_F(FeatureLockerTest, RefreshingThePendingListDropsLockersNoLongerDue) {
  SetLevel(5);
  LevelFeatureLocker* locker = MakeLocker("Portal", {});
  ASSERT_TRUE(Pending(locker));
  // At level 5 the locker was due. Moving its unlock level to 9 makes it not due again, and the
  // refresh has to take it off the list.
  locker->SetUnlockLevel(9);
  unlocker->RefreshToUnlock();
  EXPECT_FALSE(Pending(locker));
}

}  // namespace

namespace {

// Level-locked buttons and the meta locks that may open them.
class LockedTabButtonTest : public FeatureLockerTest {
 protected:
  void SetUp() override {
    // The base goes first because it creates the popup dictionary that is extended below.
    FeatureLockerTest::SetUp();
    // The meta locks have to exist before the first button is made, since a button with a lock id
    // depends on them.
    metaLocks = GameObject::Create("WorldMetaLockManager")->AddComponent<WorldMetaLockManager>();
    // The popup system shares this dictionary, so templates added after the base has handed it
    // over are still found.
    for (PopupTemplate& popup : ShopTemplates::Popups()) popups->_popupDictionnary->Popups.push_back(std::move(popup));
    popups->_popupDictionnary->Popups.push_back(MainMenuTemplates::InfoPopupTemplate());
  }
  // Hides the Options of the base fixture, so a braced argument to MakeButton means these fields,
  // while MakeLocker still takes the base's.
  struct Options {
    int32_t levels = 5;
    std::string metaLock;  // empty: opened by level only
    bool popup = false;
  };
  LockedTabButtonController* MakeButton(const std::string& id, Options options) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>(id);
    // Inactive until the fields are set, for the same reason as in MakeLocker.
    go->SetActive(false);
    go->AddComponent<engine::Image>();
    auto* locked = go->AddComponent<LockedTabButtonController>();
    locked->button = go->AddComponent<engine::Button>();
    locked->numberLevelsToUnlock = options.levels;
    locked->useLockID = !options.metaLock.empty();
    locked->lockID = options.metaLock;
    // The opening is remembered under this id and not under the object's name: a button made as
    // Offer5 is saved as Offer5Shown.
    locked->uniqueIDForUnlockDisplay = id + "Shown";
    locked->lockedParent = GameObject::Create("Locked", &go->GetTransform());
    locked->unlockedParent = GameObject::Create("Unlocked", &go->GetTransform());
    locked->additionalLockItems = {GameObject::Create("Badge", &go->GetTransform())};
    locked->_shouldShowFeatureUnlockPopup = options.popup;
    locked->unlockedFeatureTargetImage = go->GetComponent<engine::Image>();
    go->SetActive(true);
    Frame();  // it starts
    return locked;
  }
  // Three objects have to agree: when the locked parent is active, both the unlocked parent and
  // the badge are inactive, and the other way round. The badge therefore shows on an open button,
  // not on a locked one.
  static bool LooksLocked(LockedTabButtonController* b) {
    const bool locked = b->lockedParent->ActiveSelf();
    EXPECT_NE(locked, b->unlockedParent->ActiveSelf());
    EXPECT_NE(locked, b->additionalLockItems.front()->ActiveSelf());
    return locked;
  }
  int OpenInfoBubbles() const {
    int open = 0;
    for (const auto& popup : popups->ActivePopups()) open += dynamic_cast<InfoPopupController*>(popup.Get()) != nullptr;
    return open;
  }

  WorldMetaLockManager* metaLocks = nullptr;
};

TEST_F(LockedTabButtonTest, TheLevelCounterOpensTheButtonOnCreationAndTheOpeningIsRemembered) {
  // Five levels are needed by default, so 4 is the last locked level and 5 the first open one.
  for (auto [level, locked] : {std::pair{4, true}, std::pair{5, false}}) {
    SetLevel(level);
    LockedTabButtonController* button = MakeButton("Offer" + std::to_string(level), {});
    SCOPED_TRACE(level);
    EXPECT_EQ(LooksLocked(button), locked);
    EXPECT_EQ(button->button->Interactable(), !locked);
    EXPECT_EQ(button->IsUnlocked(), !locked);
    EXPECT_EQ(button->IsUnlock(), !locked);
  }
  // Remembered: at a lower level counter a new button of that display id starts open.
  SetLevel(0);
  // Level 0 is far below the five needed, so only the remembered opening of Offer5Shown can make
  // this button start open.
  EXPECT_FALSE(LooksLocked(MakeButton("Offer5", {})));
}

TEST_F(LockedTabButtonTest, TheOpeningPlaysItsPopupAndLooksLockedUntilTheFlightLands) {
  SetLevel(5);
  LockedTabButtonController* button = MakeButton("Packs", {.popup = true});
  // State and look part here: the button already counts as unlocked while it goes on showing its
  // locked parent until the icon lands.
  EXPECT_TRUE(button->IsUnlocked()) << "saved before the popup";
  ASSERT_TRUE(RunUntil([&] { return OpenUnlockPopups() == 1; }, 30));
  Frames(5);
  EXPECT_TRUE(button->lockedParent->ActiveSelf()) << "the locked look under the flight";
  EXPECT_FALSE(button->unlockedParent->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return OpenUnlockPopups() == 0; }, 300));
  // The popup has gone by now, and the button gets two more frames to change its look.
  Frames(2);
  EXPECT_FALSE(LooksLocked(button));
  EXPECT_TRUE(button->button->Interactable());
}

TEST_F(LockedTabButtonTest, AClosedMetaLockKeepsTheButtonLockedAtEveryLevelUntilItOpens) {
  SetLevel(1000);
  LockedTabButtonController* shown = MakeButton("Rank", {.metaLock = WorldMetaLockManager::RankOffers});
  LockedTabButtonController* away = MakeButton("RankAway", {.metaLock = WorldMetaLockManager::RankOffers});
  EXPECT_TRUE(LooksLocked(shown));
  // The largest 32-bit signed number serves as the required level, so no counter value can exceed
  // it. Level 1000 therefore helps no more than level 0 while the meta lock is closed.
  EXPECT_EQ(shown->NumberLevelsToUnlock(), 2147483647);
  // Two buttons share one meta lock, and this one is inactive when it opens. It misses the change
  // and has to catch up when it is enabled.
  away->GetGameObject().SetActive(false);
  metaLocks->Unlock(WorldMetaLockManager::RankOffers);
  EXPECT_FALSE(LooksLocked(shown)) << "open at once while shown";
  EXPECT_TRUE(LooksLocked(away)) << "not shown: still locked";
  away->GetGameObject().SetActive(true);
  EXPECT_FALSE(LooksLocked(away)) << "open as soon as it is shown again";
}

TEST_F(LockedTabButtonTest, ASecondLockedButtonsBubbleReplacesTheFirstAndEachClosesByItself) {
  SetLevel(0);
  LockedTabButtonController* first = MakeButton("First", {});
  LockedTabButtonController* second = MakeButton("Second", {});
  first->OnPressedLocked();
  Frames(2);
  ASSERT_EQ(OpenInfoBubbles(), 1);
  second->OnPressedLocked();
  Frames(2);
  EXPECT_EQ(OpenInfoBubbles(), 1) << "the second bubble takes the first one's place";
  // Frames run at 60 a second, so this waits for the full display time and half a second more.
  Frames(static_cast<int>(InfoPopupController::kShowSeconds * 60) + 30);
  EXPECT_EQ(OpenInfoBubbles(), 0) << "a bubble does not linger";
}

TEST_F(LockedTabButtonTest, LockedPressesShowOneBubbleHalfASecondApartAndNoneOnceLockedForGood) {
  SetLevel(0);
  LockedTabButtonController* button = MakeButton("Custom", {});
  button->OnPressedLocked();
  Frames(18);  // 0.3 s
  // Comes 0.3 seconds after the first press, inside the half second in which a further press is to
  // be ignored.
  button->OnPressedLocked();
  Frames(2);
  EXPECT_EQ(OpenInfoBubbles(), 1);

  // A button that needs 0 levels meets its requirement at level 0, so whatever keeps it closed
  // below is the lock for good and not the counter.
  LockedTabButtonController* gone = MakeButton("Gone", {.levels = 0});
  gone->LockThisForever();
  EXPECT_TRUE(LooksLocked(gone));
  EXPECT_FALSE(gone->IsUnlock());
  // A full second, longer than the interval between presses, so a missing bubble below is not due
  // to that interval.
  Frames(60);
  // The bubble of the first button may still be open, so the count is compared with this value and
  // not with zero.
  const int before = OpenInfoBubbles();
  gone->OnPressedLocked();
  // A later evaluation must not reopen the button by its level either.
  gone->Evaluate();
  Frames(2);
  EXPECT_EQ(OpenInfoBubbles(), before);
  EXPECT_TRUE(LooksLocked(gone));
}

TEST_F(LockedTabButtonTest, AMetaLockOpensOnceAtTheLevelCounterOfItsOpening) {
  SetLevel(7);
  std::vector<std::string> opened;
  engine::Subscription heard = metaLocks->onUnlocked.Subscribe([&](const std::string& key) { opened.push_back(key); });
  metaLocks->Unlock("CustomGears");
  SetLevel(9);
  // The second unlock comes at level 9 and has to change nothing: no further event, and the detail
  // keeps level 7 from the first.
  metaLocks->Unlock("CustomGears");
  EXPECT_EQ(opened, std::vector<std::string>{"CustomGears"});
  UnlockDetail detail;
  ASSERT_TRUE(metaLocks->TryGetUnlockDetail("CustomGears", detail));
  EXPECT_EQ(detail.UnlockLevel, 7);
  EXPECT_TRUE(detail.IsUnlocked);
}

}  // namespace

namespace {

TEST_F(FeatureLockerTest, ASideTabShowsItsBackgroundOnceOneOfItsElementsOpens) {
  SetLevel(0);
  GameObject* side = GameObject::CreateWith<engine::RectTransform>("Side");
  // The tab stays inactive until its elements are its children, so it finds them when it is
  // enabled.
  side->SetActive(false);
  auto* background = side->AddComponent<engine::Image>();
  auto* tab = side->AddComponent<LateralTab>();
  int shown = 0;
  engine::Subscription raised = tab->_onUnlockEvent.Subscribe([&] { ++shown; });
  // Both elements are hidden at level 0, since foreshadowing starts at 3. Without a popup they
  // open within TryUnlock, so no frames are needed before the checks.
  LevelFeatureLocker* quests = MakeLocker("Quests", {.popup = false});
  LevelFeatureLocker* chest = MakeLocker("Chest", {.popup = false});
  quests->GetTransform().SetParent(&side->GetTransform());
  chest->GetTransform().SetParent(&side->GetTransform());
  side->SetActive(true);
  EXPECT_FALSE(background->Enabled()) << "every element hidden";
  EXPECT_EQ(shown, 0);
  FeatureUnlockRequest request;
  chest->TryUnlock(request);
  EXPECT_TRUE(background->Enabled());
  // The event may be raised more than once for one opening, so the test asks only that it came.
  EXPECT_GT(shown, 0);
}

}  // namespace
