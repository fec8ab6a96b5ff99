#pragma once
// A new player in the game's window, played as a person plays: only SDL
// pointer and key events at screen points, each aimed at what the UI or the
// board says stands there (WindowReach), and each checked on a screenshot to
// be drawn. The fixture starts a fresh game with the test support's game
// server and seeded battles, follows the lessons as they show, buys and
// places gears by drag, watches the fights, pauses on Escape, goes through
// the menu's entry and closes the window; the tests string its steps.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/File.h"
#include "engine/render/Camera.h"
#include "game/app/boot/BuildList.h"
#include "game/app/boot/Shutdown.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearTroopSpawnerController.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/flow/scene/GameplayScreen.h"
#include "game/battle/flow/scene/InGamePausePopUp.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "game/data/CairnServer.h"
#include "game/kernel/BaseGameContext.h"
#include "game/server/transport/Base64.h"
#include "game/battle/flow/end/EndGameCanvasController.h"
#include "game/battle/flow/MiniBossPopups.h"
#include "game/sdk/ads/AdPopUps.h"
#include "game/data/records/RewardsSave.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/tutorial/TutorialInputInterceptor.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialUISystem.h"
#include "game/tutorial/steps/LessonHand.h"
#include "game/ui/tutorial/Dialog.h"
#include "gameserver/support/TestServer.h"
#include "window/WindowTest.h"
#include "window/support/TabWalk.h"

namespace testing_support {

class ScriptedPlayerTest : public SizedWindowTest {
 protected:
  using State = GameStateManager::GameState;
  using Rect = engine::Rect;
  static constexpr uint64_t kBattleSeeds = 4;

  // A fresh game server for the fresh player, as `make run` starts one; the
  // battles seeded, so that every run plays the same ones.
  void StartServer() {
    BattleStreams::SeedPlayedBattles(kBattleSeeds);
    server = std::make_unique<gameserver::testing::TestServer>(gameserver::testing::Backend::Sqlite);
    ASSERT_TRUE(server->Ready()) << server->SkipReason();
    CairnServer::Configure(CairnServer::Environment{"http", "127.0.0.1", server->Server().Port(),
                                                    server->GetSettings().serverKey});
  }
  void TearDown() override {
    WindowTest::TearDown();
    CairnServer::Configure(std::nullopt);
    server.reset();
  }

  static engine::Camera* BattleCamera() {
    engine::GameObject* camera = engine::GameObject::Find("BattleCamera");
    return camera ? camera->GetComponent<engine::Camera>() : nullptr;
  }
  // The screenshot of a step, written under the build folder, with every
  // text on it wholly inside the window.
  engine::PixelBuffer Shot(const std::string& step) {
    engine::PixelBuffer pixels = Screenshot();
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                                         "screenshots" / (shotFolder + "-" + SizeText(GetParam()));
    if (shots == 0) std::filesystem::remove_all(folder);  // no step of an earlier run is mistaken for this one's
    std::filesystem::create_directories(folder);
    char number[8];
    std::snprintf(number, sizeof number, "%03d", ++shots);
    EXPECT_TRUE(engine::WritePng((folder / (std::string(number) + "-" + step + ".png")).string(), pixels));
    EXPECT_TRUE(NoTextCut()) << step;
    return pixels;
  }
  // Most of the rectangle is drawn over the background.
  void ExpectDrawn(const engine::PixelBuffer& pixels, const Rect& at, const std::string& what) {
    const int area = static_cast<int>(at.width) * static_cast<int>(at.height);
    EXPECT_GT(CountOther(pixels, at, kBackground), area / 4) << what << " is drawn at " << at.x << ", " << at.y;
  }

  // Clicks a UI element where a person sees it.
  void Press(const engine::GameObject& target, const std::string& step) {
    Rect at;
    ASSERT_TRUE(Reach(target, at)) << step;
    ExpectDrawn(Shot(step), at, target.GetName());
    Click(at.center());
  }
  // Drags a board piece (a shop's gear or a board's) onto a peg.
  void DragOnto(const GearController& gear, const GearPeg& peg, const std::string& step) {
    engine::Camera* camera = BattleCamera();
    Rect from, to;
    ASSERT_TRUE(ReachOnBoard(gear, *camera, from)) << step;
    ASSERT_TRUE(ReachOnBoard(peg, *camera, to)) << step;
    const engine::PixelBuffer shown = Shot(step);
    ExpectDrawn(shown, from, gear.GetName());
    ExpectDrawn(shown, to, peg.GetName());
    Drag(from.center(), to.center());
    WindowFrames(20);
  }
  // The key a person presses.
  void PressKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.keysym.sym = key;
      event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      SDL_PushEvent(&event);
    }
    WindowFrame();
  }

  static Dialog* ShownDialog() {
    auto* ui = engine::Object::FindObjectOfType<TutorialUISystem>();
    Dialog* dialog = ui ? ui->GetDialog() : nullptr;
    return dialog && dialog->IsActiveAndEnabled() && dialog->_button &&
                   dialog->_button->GetGameObject().ActiveInHierarchy()
               ? dialog
               : nullptr;
  }
  static const LessonHand* ShownHand() {
    for (LessonHand* hand : engine::Object::FindObjectsOfType<LessonHand>())
      if (hand->Current()) return hand;
    return nullptr;
  }
  static std::vector<GearController*> Offered() {
    std::vector<GearController*> offered = PurchaseShopController::OpenShop->GetCurrentGearsInSlots();
    std::erase(offered, nullptr);
    return offered;
  }
  // What a person takes first: a gear that merges into one on the board
  // (a stronger gear for the coins), then one that makes troops, then the
  // cheapest; one the coins cover, or the rewarded slot's, free for a video.
  static GearController* ChooseToBuy(const std::vector<GearController*>& gears) {
    GearController* found = nullptr;
    const float coins = GameWorldStatsManager::Instance()->Coins();
    auto rank = [](GearController* gear) {
      if (PegToMergeWith(*gear)) return 2;
      return dynamic_cast<GearTroopSpawnerController*>(gear) != nullptr ? 1 : 0;
    };
    auto free = [](GearController* gear) {
      for (GearStoreSlot* slot : PurchaseShopController::OpenShop->allSlots)
        if (slot->GearDisplay == gear) return slot->FreeRootShown();
      return false;
    };
    for (GearController* gear : gears) {
      if (gear->CurrentCost > coins && !free(gear)) continue;
      if (!found || rank(gear) > rank(found) || (rank(gear) == rank(found) && gear->CurrentCost < found->CurrentCost))
        found = gear;
    }
    return found;
  }
  static std::vector<GearPeg*> Pegs() {
    std::vector<GearPeg*> pegs;
    GearGridController::Instance()->GetAllPegs(pegs);
    std::erase(pegs, nullptr);
    return pegs;
  }
  // An empty, unlocked peg beside the gears already on the board, so the new
  // gear turns with them.
  static GearPeg* FreePegBesideTheGears() {
    std::vector<GearController*> onBoard;
    GearGridController::Instance()->GetAllGearsOnBoard(onBoard);
    GearPeg* found = nullptr;
    float nearest = 1e9f;
    for (GearPeg* peg : Pegs()) {
      if (peg->GearDisplay || peg->Locked) continue;
      for (GearController* gear : onBoard) {
        const float d = (gear->GetTransform().Position() - peg->GetTransform().Position()).Magnitude();
        if (d < nearest) nearest = d, found = peg;
      }
    }
    return found;
  }

  // The peg of a board gear the bought one merges into: two like gears make
  // one stronger, as a person soon learns.
  static GearPeg* PegToMergeWith(const GearController& bought) {
    for (GearPeg* peg : Pegs())
      if (peg->GearDisplay && GearController::EvaluateMerge(bought, *peg->GearDisplay)) return peg;
    return nullptr;
  }

  // One shop phase: the lesson's instructions while a lesson shows; once
  // none shows, or the lesson only points at the fight, a person's own buys
  // with the coins left; then the fight.
  void ShopTurn() {
    PurchaseShopController* shop = PurchaseShopController::OpenShop;
    ASSERT_NE(shop, nullptr);
    for (int move = 0; move < 16; ++move) {
      WindowFrames(5);
      if (CurrentState() != State::Store) return;
      if (Dialog* dialog = ShownDialog()) {
        ASSERT_NO_FATAL_FAILURE(Press(dialog->_button->GetGameObject(), "dialog"));
        continue;
      }
      const LessonHand* hand = ShownHand();
      if (hand && hand->Current()->place != LessonHand::Place::Fight) {
        const LessonHand::Instruction lesson = *hand->Current();
        Rect handAt = WindowReach::BoardScreenRect(*hand, *BattleCamera());
        EXPECT_TRUE(WindowReach::Inside(handAt, window->Width(), window->Height())) << "the lesson's hand is shown";
        if (lesson.place == LessonHand::Place::Reroll) {
          ASSERT_NO_FATAL_FAILURE(Press(shop->Reroll->GetGameObject(), "lesson-reroll"));
          continue;
        }
        GearPeg* peg = GearGridController::Instance()->TryGetPegFromIndex(lesson.peg);
        ASSERT_NE(peg, nullptr);
        if (lesson.moves) {
          GearPeg* to = GearGridController::Instance()->TryGetPegFromIndex(lesson.to);
          ASSERT_NE(to, nullptr);
          ASSERT_NE(peg->GearDisplay, nullptr) << "the lesson moves a gear";
          ASSERT_NO_FATAL_FAILURE(DragOnto(*peg->GearDisplay, *to, "lesson-move"));
          continue;
        }
        std::vector<GearController*> offered = Offered();
        if (peg->GearDisplay) {  // a merge: a gear like it onto it
          std::erase_if(offered, [&](GearController* g) { return g->gearName != peg->GearDisplay->gearName; });
        }
        // After the first lesson's troop gear, a production gear beside it makes its troops come faster.
        GearController* gear = nullptr;
        if (!peg->GearDisplay && GameProgressManager::Instance()->FightIndex > 0)
          for (GearController* g : offered)
            if (g->gearName == ItemNames::GearProductionOne && g->CurrentCost <= GameWorldStatsManager::Instance()->Coins())
              gear = g;
        if (!gear) gear = ChooseToBuy(offered);
        ASSERT_NE(gear, nullptr) << "the lesson's shop offers a gear the coins cover";
        ASSERT_NO_FATAL_FAILURE(DragOnto(*gear, *peg, "lesson-place"));
        continue;
      }
      GearController* gear = ChooseToBuy(Offered());
      GearPeg* peg = gear ? PegToMergeWith(*gear) : nullptr;
      if (gear && !peg) peg = FreePegBesideTheGears();
      if (!gear || !peg) break;
      ASSERT_NO_FATAL_FAILURE(DragOnto(*gear, *peg, "buy"));
    }
    ASSERT_NO_FATAL_FAILURE(Press(shop->Fight->GetGameObject(), "fight"));
  }

  // Both sides' troops in the window, each with its body sprite on.
  static std::vector<TroopController*> Troops() {
    std::vector<TroopController*> troops;
    const CharacterManagerContainer* sides = CharacterManagerContainer::Instance();
    for (const CharacterManager* side : {static_cast<const CharacterManager*>(sides->GetAllyManager()),
                                         static_cast<const CharacterManager*>(sides->GetEnemyManager())})
      for (TroopController* troop : side->AllCharacters)
        if (troop) troops.push_back(troop);
    return troops;
  }
  static const engine::SpriteRenderer* Body(const TroopController& troop) {
    const auto* parts = troop.GetGameObject().GetComponent<TroopReferenceContainer>();
    return parts ? parts->displaySprite.Get() : nullptr;
  }
  // The fight as a person watches it: the troops that have walked onto the
  // battlefield stand wholly in the window, at a readable size, and are
  // drawn; one that the view leaves out, shrinks or hides is an error.
  void ExpectTroopsOnTheBattlefield() {
    auto inView = [&](const TroopController& troop) {
      const engine::SpriteRenderer* body = Body(troop);
      return body && WindowReach::Inside(WindowReach::SpriteScreenRect(*body, *BattleCamera()), window->Width(),
                                         window->Height());
    };
    ASSERT_TRUE(ShowUntil([&] { return std::ranges::any_of(Troops(), [&](auto* t) { return inView(*t); }); }, 600))
        << "a troop walks onto the battlefield in the window";
    const engine::PixelBuffer shown = Shot("fight-troops");
    // Readable: a body at least a twenty-fourth of the window's height (53
    // pixels of a 1280-pixel portrait), as tall as a line of the HUD's text.
    const float readable = static_cast<float>(window->Height()) / 24;
    for (const TroopController* troop : Troops()) {
      const std::string name = troop->GetGameObject().GetName();
      const engine::SpriteRenderer* body = Body(*troop);
      ASSERT_NE(body, nullptr) << name;
      const float halfWidth = std::fabs(body->GetTransform().LossyScale().x) / 2;
      if (!CameraManager2D::Instance()->IsInBounds(troop->GetTransform().Position(), halfWidth)) continue;  // walking in
      EXPECT_TRUE(body->IsActiveAndEnabled() && !body->sprite.empty() && body->color.a > 0) << name << " is hidden";
      const Rect at = WindowReach::SpriteScreenRect(*body, *BattleCamera());
      ASSERT_TRUE(WindowReach::Inside(at, window->Width(), window->Height()))
          << name << " at " << WindowReach::Describe(at) << " is not wholly in the window";
      EXPECT_GE(std::min(at.width, at.height), readable) << name << " at " << WindowReach::Describe(at);
      ExpectDrawn(shown, at, name);
    }
  }

  // What stands on the battlefield, for a fight that does not end.
  static std::string Battlefield() {
    std::string text;
    const EnemyManager* enemies = CharacterManagerContainer::Instance()->GetEnemyManager();
    CameraManager2D* camera = CameraManager2D::Instance();
    char line[200];
    std::snprintf(line, sizeof line, "view %.2f to %.2f; ", camera->GetLeftBound(), camera->GetRightBound());
    text += line;
    for (TroopController* troop : Troops()) {
      const engine::Vector3 at = troop->GetTransform().Position();
      const TroopController* target = troop->TargetEnemy.Get();
      std::snprintf(line, sizeof line, "%s at %.4f, %.2f%s%s%s%s%s; ", troop->GetGameObject().GetName().c_str(), at.x,
                    at.y, troop->IsDead() ? " dead" : "", troop->GetGameObject().ActiveInHierarchy() ? "" : " inactive",
                    target ? " targets " : "", target ? target->GetGameObject().GetName().c_str() : "",
                    troop->IsTargetInRange() ? " in range" : "");
      text += line;
    }
    return text + std::to_string(enemies->NumSpawnsRemaining()) + " enemies still to spawn, fight " +
           (enemies->ActiveFight() ? "running" : "none");
  }

  InGamePausePopUp* ShownPause() {
    auto* pause = engine::Object::FindObjectOfType<InGamePausePopUp>();
    return pause && pause->IsActiveAndEnabled() && pause->IsVisible ? pause : nullptr;
  }
  void OpenPauseWithEscape() {
    PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(ShowUntil([&] { return ShownPause() != nullptr; }, 60)) << "Escape opens the pause popup";
    EXPECT_TRUE(WorldSettingsManager::IsPaused);
  }
  void PauseAndResume() {
    ASSERT_NO_FATAL_FAILURE(OpenPauseWithEscape());
    ASSERT_NO_FATAL_FAILURE(Press(ShownPause()->_okButton->GetGameObject(), "pause-resume"));
    ASSERT_TRUE(ShowUntil([&] { return ShownPause() == nullptr; }, 60));
    EXPECT_FALSE(WorldSettingsManager::IsPaused);
  }

  // Escape opens the pause popup, whose end-run button, confirmed, leaves
  // the battle from `during`.
  void EndTheRunFromThePause(State during) {
    ASSERT_NO_FATAL_FAILURE(OpenPauseWithEscape());
    ASSERT_NO_FATAL_FAILURE(Press(ShownPause()->_endRunButton->GetGameObject(), "pause-end-run"));
    WindowFrames(5);
    ASSERT_NO_FATAL_FAILURE(Press(ShownPause()->_confirmEndRunButton->GetGameObject(), "pause-confirm"));
    ASSERT_TRUE(ShowUntil([&] {
      if (!HasFailure()) ContinueThroughTheAdNotice();
      return CurrentState() != during;
    }, 1200)) << "ending the run leaves the battle";
    WindowFrames(60);
    Shot("after-end-run");
  }
  // The window closes as a person closes it, with the records on disk.
  void CloseTheWindowWithTheRecordsSaved() {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    std::atomic<bool> stop{false};
    window->RunRealtime(player, stop);
    ASSERT_TRUE(window->CloseRequested());
    Boot::QuitAndSave(player);
    int records = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
      if (entry.path().extension() != ".data") continue;
      std::optional<std::string> text = Cairn::Base64::Decode(engine::File::ReadAllText(entry.path()).value_or(""));
      ASSERT_TRUE(text) << entry.path();
      EXPECT_FALSE(nlohmann::json::parse(*text, nullptr, false).is_discarded()) << entry.path();
      ++records;
    }
    EXPECT_GT(records, 20);
  }

  // The popups a battle opens on the way (the mini-boss's rewards): claimed
  // as a person claims them.
  void ClaimBattlePopups() {
    MiniBossCanvasController* rewards = nullptr;
    if (Popup::TryGetActive(rewards) && rewards->claimButton && rewards->claimRoot->ActiveInHierarchy())
      ASSERT_NO_FATAL_FAILURE(Press(rewards->claimButton->GetGameObject(), "mini-boss-claim"));
  }

  // The notice before a full-screen ad, which leaving a battle may bring:
  // a person goes on to the ad.
  void ContinueThroughTheAdNotice() {
    auto* notice = engine::Object::FindObjectOfType<PreFsPopUp>();
    if (notice && notice->IsActiveAndEnabled() && notice->_continueWithAdsButton &&
        notice->_continueWithAdsButton->GetGameObject().ActiveInHierarchy())
      ASSERT_NO_FATAL_FAILURE(Press(notice->_continueWithAdsButton->GetGameObject(), "ad-notice-continue"));
  }

  // A level from its first shop to its win: every shop turn as the lessons
  // or a person's own sense say, every fight watched to its end, its troops
  // seen on the battlefield.
  void WinLevel(int level) {
    for (int fight = 1;; ++fight) {
      ASSERT_TRUE(ShowUntil([&] {
        if (!HasFailure()) ClaimBattlePopups();
        const State state = CurrentState();
        return state == State::Store || state == State::WinGame || state == State::FailGame;
      }, 60 * 90)) << "level " << level << ": the battle goes on to a shop or its end";
      if (CurrentState() == State::WinGame) return;
      ASSERT_NE(CurrentState(), State::FailGame) << "level " << level << " is lost at fight " << fight - 1;
      ASSERT_NO_FATAL_FAILURE(ShopTurn());
      ASSERT_TRUE(ShowUntil([] { return CurrentState() == State::Combat; }, 600)) << "the fight starts";
      bool seen = false;
      const bool ended = ShowUntil([&] {
        if (!HasFailure()) ClaimBattlePopups();
        if (!seen && CurrentState() == State::Combat &&
            !CharacterManagerContainer::Instance()->GetAllyManager()->AllCharacters.empty()) {
          seen = true;
          ExpectTroopsOnTheBattlefield();
        }
        return CurrentState() != State::Combat;
      }, 60 * 180);
      if (!ended) Shot("fight-stall");
      ASSERT_TRUE(ended) << "level " << level << ": fight " << fight << " ends; " << Battlefield();
    }
  }

  // The currencies a level's win leaves pending, with what the player holds of each.
  static std::map<ItemNames, double> PendingCurrencies() {
    std::map<ItemNames, double> held;
    const Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
    for (const PendingReward& reward : BaseGameContext::Get<ItemService>()->Reward().GetPendingRewards()) {
      const auto id = static_cast<ItemNames>(reward.Id);
      if (currencies->Get(id)) held[id] = currencies->GetAmount(id);
    }
    return held;
  }

  // The win popup's collect, then the menu's entry as a person goes through
  // it: whatever the entry's popups and tutorials ask pressed, until the menu
  // waits for the player.
  void CollectAndReturnToTheMenu(int level) {
    EndGameCanvasController* win = nullptr;
    ASSERT_TRUE(ShowUntil([&] { return Popup::TryGetActive(win); }, 600)) << "the win popup opens";
    engine::Button* collect = nullptr;
    for (const auto& button : win->_collectClicks)
      if (button && button->GetGameObject().ActiveInHierarchy()) collect = button.Get();
    ASSERT_NE(collect, nullptr) << "the win popup offers its way back";
    const std::map<ItemNames, double> before = PendingCurrencies();
    EXPECT_FALSE(before.empty()) << "level " << level << " leaves coins to collect";
    ASSERT_NO_FATAL_FAILURE(Press(collect->GetGameObject(), "level" + std::to_string(level) + "-collect"));
    ASSERT_TRUE(ShowUntil([&] {
      if (!HasFailure()) FollowTheMenu();
      return CurrentState() == State::Pregame && !BaseGameContext::Get<ItemService>()->Reward().HasPendingRewards();
    }, 60 * 60)) << "the menu's entry pays the level's rewards and waits for the player";
    Shot("level" + std::to_string(level) + "-menu");
    const Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
    for (const auto& [id, amount] : before)
      EXPECT_GT(currencies->GetAmount(id), amount) << engine::json::EnumToString(id) << " paid at the menu";
  }

  // The lessons the menu starts after a win, each followed as a person
  // follows it, until a second has passed with none running; then the home
  // tab, where a lesson may have left another tab open.
  void FollowTheMenusLessons(int level) {
    int quiet = 0;
    ASSERT_TRUE(ShowUntil([&] {
      if (HasFailure()) return true;
      const TutorialSystem* tutorials = TutorialSystem::Instance();
      if (tutorials && tutorials->CurrentTutorial()) {
        quiet = 0;
        FollowTheMenu();
        return false;
      }
      return ++quiet >= 60;
    }, 60 * 90)) << "the menu's lessons after level " << level << "'s win end";
    ASSERT_FALSE(HasFailure());
    TabsController* tabs = MainMenuScreen::Instance()->TabsController();
    if (tabs->CurrentTabId() == TabId::Root) return;
    for (const engine::Ref<Tab>& tab : tabs->_tabs)
      if (tab && tab->Id == TabId::Root && tab->Button)
        ASSERT_NO_FATAL_FAILURE(Press(tab->Button->_button->GetGameObject(), "home-tab"));
    ASSERT_TRUE(ShowUntil([&] { return tabs->CurrentTabId() == TabId::Root; }, 300)) << "the home tab opens";
  }

  // Play pressed on the home screen, until the level's first shop opens.
  void PlayFromTheMenu(int level) {
    auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>();
    ASSERT_NE(home, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(home->_normalButtonFight->GetGameObject(), "play"));
    ASSERT_TRUE(ShowUntil([] { return CurrentState() == State::Store; }, 60 * 90))
        << "level " << level << "'s shop opens";
  }

  // One press of what the menu's entry or a tutorial asks of the player now:
  // a dialog's button, the button a lesson's finger points at, a popup's way out.
  void FollowTheMenu() {
    if (Dialog* dialog = ShownDialog()) return Press(dialog->_button->GetGameObject(), "menu-dialog");
    auto* interceptor = engine::Object::FindObjectOfType<TutorialInputInterceptor>();
    if (engine::Button* target = interceptor ? interceptor->GetCurrentTarget() : nullptr;
        target && target->GetGameObject().ActiveInHierarchy())
      return PressThroughTheLesson(target->GetGameObject(), "menu-finger");
  }
  // The button a lesson's finger points at, pressed where a person sees it:
  // the lesson's interceptor takes a tap over it through the blocker the
  // lesson raised over the rest of the screen, and through nothing else.
  void PressThroughTheLesson(const engine::GameObject& target, const std::string& step) {
    const Rect at = WindowReach::UiScreenRect(target);
    ASSERT_TRUE(WindowReach::Inside(at, window->Width(), window->Height())) << step << ": " << target.GetName();
    const engine::GameObject* hit = engine::EventSystem::Raycast(at.center());
    auto* lessons = engine::Object::FindObjectOfType<TutorialUISystem>();
    const bool blocker = hit && lessons && lessons->_interactionBlockerOverlay &&
                         hit == &lessons->_interactionBlockerOverlay->GetGameObject();
    ASSERT_TRUE(hit && (blocker || hit == &target || hit->GetTransform().IsChildOf(&target.GetTransform())))
        << step << ": the UI raycast at the middle of " << target.GetName() << " hits "
        << (hit ? hit->GetName() : std::string("nothing"));
    ExpectDrawn(Shot(step), at, target.GetName());
    Click(at.center());
  }


  std::unique_ptr<gameserver::testing::TestServer> server;
  std::string shotFolder = "play";
  int shots = 0;
};

}  // namespace testing_support
