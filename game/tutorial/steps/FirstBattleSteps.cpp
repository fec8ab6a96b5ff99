/*
 * Leads the player through four lessons of the first battle, each a coroutine that narrows the
 * board and shop down to the one action being taught. Begin has to run first: it resolves the
 * lesson's objects and registers the cleanup for an aborted run. From then on a lesson locks pegs
 * and gears under its own address as owner, subscribes to the event that marks the action,
 * suspends in WaitNext until _next is set, and moves the hand on with Increment. At its end it
 * releases the locks and sets the shop controls for the next phase. RegisterTypes also builds the
 * visuals that the lessons show.
 */
#include "game/tutorial/steps/FirstBattleSteps.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/event/Event.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSpinnerController.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/sdk/analytics/FunnelWrapper.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialVisuals.h"
#include "game/ui/screens/TemplateParts.h"

namespace {

using GameState = GameStateManager::GameState;
constexpr auto Freeze = GearLockType::CompleteFreeze;

void Track(const std::string& step, const engine::json::Json& properties) {
  FunnelWrapper::TrackFunnel(TutorialSystem::FunnelName(), step, properties);
}

// For places that are about to subscribe and cannot go on without the state manager; the step name
// goes into the exception. InShopPhase below is the tolerant form, which reads a missing manager
// as not being in the shop.
GameStateManager& States(const char* step) {
  GameStateManager* states = GameStateManager::Instance();
  if (!states) throw engine::InvalidOperation(std::string(step) + " needs the battle's game state");
  return *states;
}

bool InShopPhase() {
  GameStateManager* states = GameStateManager::Instance();
  return states && states->CurrentGameState() == GameState::Store;
}

// Takes every lock, merge blocker and peg lock `owner` holds off the board.
void ReleaseBoard(const void* owner) {
  // The owner's address serves only as a key and is never dereferenced. Locks held by other owners
  // stay in place.
  GearGridController* board = GearGridController::Instance();
  if (!board) return;
  std::vector<GearPeg*> pegs;
  board->GetAllPegs(pegs);
  for (GearPeg* peg : pegs) {
    if (!peg) continue;
    peg->RemovePegLock(owner);
    if (GearController* gear = peg->GearDisplay) {
      gear->RemoveLock(owner);
      gear->RemoveMergeBlocker(owner);
    }
  }
}

// Shows what the steps hide of every shop: a run that ends half-way never
// leaves a shop without its way to the fight.
void ShowEveryShopControl() {
  for (PurchaseShopController* shop : engine::Object::FindObjectsOfType<PurchaseShopController>(true)) {
    // Each control is tested by itself, because a shop may lack some of them.
    if (shop->rerollButton) shop->rerollButton->SetActive(true);
    if (shop->Fight) shop->Fight->GetGameObject().SetActive(true);
    if (shop->SellCan) shop->SellCan->SetActive(true);
  }
}

}  // namespace

// Resets what an earlier run left in the step, above all the remembered shop, and stores the name
// used in the error messages of the helpers. It must come before any of them is called.
void AFirstBattleStep::Begin(TutorialSystem& system, const char* step) {
  _stepName = step;
  _shop.Reset();
  _shopRead = false;
  _tutorial = system.CurrentTutorial();
  auto find = [this](const std::string& path) -> engine::GameObject* {
    // An empty path means the lesson does without that object and stays silent; a path that
    // resolves to nothing is logged. Both give null, which ShowVisuals, PointHand and Increment
    // accept.
    if (path.empty()) return nullptr;
    engine::GameObject* found = Local(path);
    if (!found) engine::Log::Warning(std::string(_stepName) + ": the tutorial has no object " + path);
    return found;
  };
  _visuals = find(_rootTuto);
  _animatorObject = find(_animator);
  if (TutorialRunScope* run = system.CurrentRun()) {
    // The step may be gone by then: only its key and references are kept.
    run->OnAbort([owner = static_cast<const void*>(this), visuals = _visuals] {
      // The cleanup does not depend on how far the lesson got: it removes this owner's locks from
      // the whole board and shows the three controls, even those the lesson had not hidden.
      ReleaseBoard(owner);
      ShowEveryShopControl();
      if (visuals) visuals->SetActive(false);
    });
  }
}

void AFirstBattleStep::PointHand(std::vector<LessonHand::Instruction> instructions) const {
  // Looks below the visuals root for the hand. With no visuals or no hand the instructions are
  // dropped and the lesson runs without a pointer.
  if (LessonHand* hand = _visuals ? _visuals->GetComponentInChildren<LessonHand>(true) : nullptr)
    hand->instructions = std::move(instructions);
}

void AFirstBattleStep::ShowVisuals(bool shown) const {
  if (_visuals) _visuals->SetActive(shown);
}

// Moves the animator to the next instruction. The lessons call it once between two stages, so one
// with three instructions calls it twice; a stage added to a lesson needs both an instruction and
// a call.
void AFirstBattleStep::Increment() const {
  if (!_animatorObject) return;
  if (auto* animator = _animatorObject->GetComponent<engine::Animator>()) animator->SetTrigger("Increment");
}

engine::GameObject* AFirstBattleStep::Local(const std::string& path) const {
  return _tutorial && !path.empty() ? _tutorial->FindLocal(path) : nullptr;
}

// Never returns an empty reference: a missing board or a cell without a peg throws with the
// coordinates, so callers can dereference the result at once.
engine::Ref<GearPeg> AFirstBattleStep::Peg(Vector2Int cell) const {
  GearGridController* board = GearGridController::Instance();
  GearPeg* peg = board ? board->TryGetPegFromIndex(cell) : nullptr;
  if (!peg)
    throw engine::InvalidOperation(std::string(_stepName) + ": the board has no peg at (" + std::to_string(cell.x) +
                                   ", " + std::to_string(cell.y) + ")");
  return peg;
}

engine::Task<> AFirstBattleStep::WaitNext(const engine::Ref<GearPeg>& peg) {
  // Clearing the flag first discards signals that arrived before this call, so only an event
  // during the wait can complete the stage.
  _next = false;
  // The peg serves as a sign that the board still exists and need not be the one whose event is
  // awaited. It is held by reference, so the caller's Ref must outlive the wait; the lessons keep
  // theirs as locals of the suspended coroutine.
  co_await engine::WaitUntil([this, &peg] { return _next || !peg; });
  if (!peg) throw engine::InvalidOperation(std::string(_stepName) + ": the board went while the step waited");
}

// Turns the raw pointers into references, because lessons keep the list across waits during which
// pegs may be destroyed. Loops over a kept list therefore test each entry again.
std::vector<engine::Ref<GearPeg>> AFirstBattleStep::AllPegs() const {
  std::vector<engine::Ref<GearPeg>> all;
  if (GearGridController* board = GearGridController::Instance()) {
    std::vector<GearPeg*> pegs;
    board->GetAllPegs(pegs);
    for (GearPeg* peg : pegs)
      if (peg) all.emplace_back(peg);
  }
  return all;
}

// Throws on an empty peg, which makes it the check that the expected gear is really there as well
// as the source of its name.
std::string AFirstBattleStep::GearName(const GearPeg& peg) const {
  if (!peg.GearDisplay)
    throw engine::InvalidOperation(std::string(_stepName) + ": a peg the player was to fill is empty");
  return std::string(engine::json::EnumToString(peg.GearDisplay->gearName));
}

// Accepts null, so callers can pass a peg's GearDisplay without testing it. The merge blocker is
// separate from the lock: a gear may be frozen and still be open to a merge, which the fourth
// lesson relies on.
void AFirstBattleStep::LockGear(GearController* gear, bool mergeBlocker) const {
  if (!gear) return;
  gear->AddLock(this, Freeze, false, true);
  if (mergeBlocker) gear->AddMergeBlocker(this);
}

// Takes off both the lock and the blocker, whichever of them LockGear had added.
void AFirstBattleStep::UnlockGear(GearController* gear) const {
  if (!gear) return;
  gear->RemoveLock(this);
  gear->RemoveMergeBlocker(this);
}

void AFirstBattleStep::LockPegFully(GearPeg& peg) const {
  peg.AddPegLock(this);
  LockGear(peg.GearDisplay, true);
}

void AFirstBattleStep::UnlockPegFully(GearPeg& peg) const {
  peg.RemovePegLock(this);
  // Spinner gears are passed over: their peg is freed, but a lock or blocker this step put on the
  // spinner itself stays.
  if (peg.GearDisplay && !dynamic_cast<GearSpinnerController*>(peg.GearDisplay)) UnlockGear(peg.GearDisplay);
}

// Frees the listed pegs except those in kept, compared by address. An entry of kept that is not in
// pegs has no effect.
void AFirstBattleStep::FreePegsBut(const std::vector<engine::Ref<GearPeg>>& pegs,
                                   std::initializer_list<const GearPeg*> kept) const {
  for (const engine::Ref<GearPeg>& peg : pegs)
    if (peg && std::find(kept.begin(), kept.end(), peg.Get()) == kept.end()) UnlockPegFully(*peg);
}

PurchaseShopController* AFirstBattleStep::Shop() {
  // OpenShop is read once per run and the answer is remembered, even if it is null; that is why a
  // flag exists beside the reference. The first call must therefore come after the shop phase has
  // begun, as it does in the lessons, or the controls would stay out of reach for the whole step.
  if (!_shopRead) {
    _shopRead = true;
    _shop = PurchaseShopController::OpenShop;
  }
  return _shop.Get();
}

void AFirstBattleStep::HideShopControls() {
  ShowReroll(false);
  ShowFight(false);
  ShowSellCan(false);
}

void AFirstBattleStep::ShowFight(bool shown) {
  if (PurchaseShopController* shop = Shop(); shop && shop->Fight) shop->Fight->GetGameObject().SetActive(shown);
}

void AFirstBattleStep::ShowReroll(bool shown) {
  if (PurchaseShopController* shop = Shop(); shop && shop->rerollButton) shop->rerollButton->SetActive(shown);
}

void AFirstBattleStep::ShowSellCan(bool shown) {
  if (PurchaseShopController* shop = Shop(); shop && shop->SellCan) shop->SellCan->SetActive(shown);
}

// Locks only the pegs, not the gears on them, and records which ones, so the lesson can later
// release them. The target is not in the list and has to be handled separately.
void AFirstBattleStep::LockPegsBut(const engine::Ref<GearPeg>& target, std::vector<engine::Ref<GearPeg>>& locked) const {
  locked.clear();
  for (engine::Ref<GearPeg>& peg : AllPegs()) {
    if (peg == target) continue;
    peg->AddPegLock(this);
    locked.push_back(peg);
  }
}

engine::Task<> AFirstBattleStep::WaitForShopPhase() {
  engine::Subscription changed = States(_stepName).OnStateChanged.Subscribe([this](GameState) { StateChanged(); });
  _next = false;
  // Being in the shop already is not enough: a state change must arrive after the call. The flag
  // then stays set, so a change to the fight followed later by one to the shop lets the wait pass
  // at the second. This keeps a lesson from starting in the shop phase that the previous one has
  // just used.
  co_await engine::WaitUntil([this] { return _next && InShopPhase(); });
}

engine::Task<> CoreFirstStep::Execute(TutorialSystem& system) {
  Begin(system, "CoreFirstStep");
  PointHand({{.peg = _targetPegIndex.Get()}, {.place = LessonHand::Place::Fight}});
  ShowVisuals(true);
  if (engine::GameObject* root = Local(_root)) {
    GameProgressManager* progress = GameProgressManager::Instance();
    // The parent is set before the local position, so the offset counts from the camera tracking
    // object. Without that object it counts from the parent the root already has.
    if (progress && progress->cameraTracking) root->GetTransform().SetParent(&progress->cameraTracking->GetTransform());
    root->GetTransform().SetLocalPosition(_offset.Get());
  }
  // Unlike the later lessons, this one accepts a shop phase that is already running. The board
  // must be initialized as well, since Peg throws if the cell has no peg yet.
  co_await engine::WaitUntil([] {
    GearGridController* board = GearGridController::Instance();
    return board && board->DidInitialize() && InShopPhase();
  });
  HideShopControls();
  engine::Ref<GearPeg> target = Peg(_targetPegIndex.Get());
  engine::Subscription placed = target->OnGearChanged.Subscribe([this](GearController* gear) { IncrementTutorial(gear); });
  // With every other peg locked, the target is the only one left open for the gear.
  LockPegsBut(target, ignorePegs);
  co_await WaitNext(target);

  // Dropped before going on, so that a later gear change on the target cannot pass for the fight
  // being started.
  placed = {};
  Track("caveman_placed", {{"gear_name", GearName(*target)}});
  target->AddPegLock(this);
  if (target->GearDisplay) target->GearDisplay->AddLock(this, Freeze, false, true);
  Increment();
  // Checked here because the next wait ends with the fight: without a shop there would be no
  // button to start it.
  if (!Shop()) throw engine::InvalidOperation("CoreFirstStep: the battle has no open shop to fight from");
  ShowFight(true);
  // Any state change counts as the fight being pressed.
  engine::Subscription fight = States(_stepName).OnStateChanged.Subscribe([this](GameState) { StateChanged(); });
  co_await WaitNext(target);

  fight = {};
  Track("fight_pressed_c1m1w1", {{"clicked_fight_button", true}});
  for (engine::Ref<GearPeg>& peg : ignorePegs)
    if (peg) peg->RemovePegLock(this);
  // LockPegsBut left the target out of ignorePegs, so its peg lock and gear lock are taken off by
  // hand.
  target->RemovePegLock(this);
  if (target->GearDisplay) target->GearDisplay->RemoveLock(this);
  ShowSellCan(true);
  ShowVisuals(false);
}

engine::Task<> CoreSecondStep::Execute(TutorialSystem& system) {
  Begin(system, "CoreSecondStep");
  // One instruction for each stage, in order: place a gear, drag the swap peg's gear onto the
  // target, press fight.
  PointHand({{.peg = _targetPegIndex.Get()},
             {.peg = _swapPegIndex.Get(), .moves = true, .to = _targetPegIndex.Get()},
             {.place = LessonHand::Place::Fight}});
  co_await WaitForShopPhase();
  ShowVisuals(true);
  GameProgressManager* progress = GameProgressManager::Instance();
  Track("wave_completed_c1m1w1", {{"wave_number", progress ? progress->FightIndex : 0}});
  if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) stats->IncrementCoins(10);
  HideShopControls();

  engine::Ref<GearPeg> target = Peg(_targetPegIndex.Get());
  LockPegsBut(target, ignorePegs);
  engine::Ref<GearPeg> swap = Peg(_swapPegIndex.Get());
  // LockPegsBut has closed the swap peg but not touched its gear, so that gear gets its own freeze
  // and merge blocker while the first gear is being placed.
  LockGear(swap->GearDisplay, true);
  engine::Subscription placed = target->OnGearChanged.Subscribe([this](GearController* gear) { IncrementTutorial(gear); });
  co_await WaitNext(target);

  placed = {};
  Track("gear1_placed_c1m1w1", {{"gear_name", GearName(*target)}});
  // Remembered before the player may move it; after the swap this peg's GearDisplay is another
  // gear.
  _startingGear = swap->GearDisplay;
  swap->RemovePegLock(this);
  // Only the freeze is lifted. The merge blocker stays, so the gear can be dragged but the drop
  // does not turn into a merge.
  if (swap->GearDisplay) swap->GearDisplay->RemoveLock(this);
  Increment();
  placed = target->OnGearChanged.Subscribe([this](GearController* gear) { IncrementTutorial2(gear); });
  // The event comes from the target peg; the swap peg is passed only to notice the board going
  // away.
  co_await WaitNext(swap);

  placed = {};
  Track("gears_swapped", {{"gear_name", GearName(*swap) + ", " + GearName(*target)}});
  engine::Subscription fight = States(_stepName).OnStateChanged.Subscribe([this](GameState) { StateChanged(); });
  Increment();
  co_await engine::NextFrame();

  // GearDisplay is read anew because the gears have changed places. Locking both keeps the
  // arrangement just taught until the fight starts.
  LockGear(swap->GearDisplay, true);
  LockGear(target->GearDisplay, true);
  // The remaining pegs open up while the two taught ones stay fixed.
  FreePegsBut(ignorePegs, {swap.Get(), target.Get()});
  ShowFight(true);
  co_await WaitNext(target);

  fight = {};
  Track("fight_pressed_c1m1w2", {{"click_fight_button", true}});
  for (engine::Ref<GearPeg>& peg : ignorePegs)
    if (peg) peg->RemovePegLock(this);
  // Also removes the merge blocker that the moved gear has carried since the first stage.
  UnlockGear(swap->GearDisplay);
  UnlockGear(target->GearDisplay);
  ShowReroll(false);
  ShowSellCan(true);
  ShowVisuals(false);
}

engine::Task<> CoreThirdStep::Execute(TutorialSystem& system) {
  Begin(system, "CoreThirdStep");
  PointHand({{.peg = _targetPegIndex.Get()},
             {.peg = _swapPegIndex.Get(), .moves = true, .to = _endingPositionPegIndex.Get()},
             {.place = LessonHand::Place::Fight}});
  co_await WaitForShopPhase();
  GameProgressManager* progress = GameProgressManager::Instance();
  Track("wave_completed_c1m1w2", {{"wave_number", progress ? progress->FightIndex : 0}});
  ShowVisuals(true);
  if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) stats->IncrementCoins(10);
  // Taken once the shop phase has begun and, unlike ignorePegs in the earlier lessons, it includes
  // the target.
  allPegs = AllPegs();
  HideShopControls();
  // Used twice: at the start, and again after the first placement so that the gear just placed and
  // its reopened peg are locked too.
  auto lockAll = [this] {
    for (engine::Ref<GearPeg>& peg : allPegs)
      if (peg) LockPegFully(*peg);
  };
  lockAll();

  engine::Ref<GearPeg> first = Peg(_targetPegIndex.Get());
  first->RemovePegLock(this);
  engine::Subscription placed = first->OnGearChanged.Subscribe([this](GearController* gear) { IncrementTutorial(gear); });
  co_await WaitNext(first);

  placed = {};
  Track("gear1_placed_c1m1w3", {{"gear_name", GearName(*first)}});
  lockAll();
  engine::Ref<GearPeg> swap = Peg(_swapPegIndex.Get());
  // With everything locked, freeing this gear, its peg and the ending peg leaves one move
  // possible: from the swap cell to the ending cell.
  UnlockGear(swap->GearDisplay);
  swap->RemovePegLock(this);
  engine::Ref<GearPeg> ending = Peg(_endingPositionPegIndex.Get());
  ending->RemovePegLock(this);
  placed = ending->OnGearChanged.Subscribe([this](GearController* gear) { IncrementTutorial(gear); });
  Increment();
  co_await WaitNext(ending);

  placed = {};
  Track("caveman_moved", {{"gear_name", GearName(*ending)}});
  ShowFight(true);
  engine::Subscription fight = States(_stepName).OnStateChanged.Subscribe([this](GameState) { StateChanged(); });
  Increment();
  // The moved gear is frozen where it landed, while the line below frees the pegs other than the
  // first and the ending one. UnlockPegFully on the whole list undoes this after the fight is
  // pressed.
  if (ending->GearDisplay) ending->GearDisplay->AddLock(this, Freeze, false, true);
  FreePegsBut(allPegs, {first.Get(), ending.Get()});
  co_await WaitNext(ending);

  fight = {};
  Track("fight_pressed_c1m1w3", {{"click_fight_button", true}});
  for (engine::Ref<GearPeg>& peg : allPegs)
    if (peg) UnlockPegFully(*peg);
  ShowReroll(false);
  ShowFight(true);
  // The sell can stays hidden after this lesson; the fourth one shows it again at its end.
  ShowSellCan(false);
  ShowVisuals(false);
}

engine::Task<> CoreFourthStep::Execute(TutorialSystem& system) {
  Begin(system, "CoreFourthStep");
  PointHand({{.peg = _mergePegIndex.Get()}, {.place = LessonHand::Place::Reroll}});
  co_await WaitForShopPhase();
  GameProgressManager* progress = GameProgressManager::Instance();
  Track("wave_completed_c1m1w3", {{"wave_number", progress ? progress->FightIndex : 0}});
  ShowVisuals(true);
  if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) stats->IncrementCoins(50);
  allPegs = AllPegs();
  HideShopControls();
  if (PurchaseShopController* shop = Shop()) shop->MergeIncrement = true;

  // Every gear frozen; only the merge peg's gear takes a merge.
  engine::Ref<GearPeg> merge = Peg(_mergePegIndex.Get());
  for (engine::Ref<GearPeg>& peg : allPegs) {
    if (!peg) continue;
    peg->AddPegLock(this);
    // The comparison is the merge blocker argument: true for the other pegs' gears, false for the
    // merge peg's gear, which is frozen like the rest.
    LockGear(peg->GearDisplay, peg != merge);
  }
  if (merge->GearDisplay) merge->GearDisplay->RemoveMergeBlocker(this);
  engine::Subscription merged = merge->OnGearChanged.Subscribe([this](GearController* gear) { IncrementTutorial(gear); });
  // A gear change on the merge peg is taken as the merge having happened.
  co_await WaitNext(merge);

  Track("gear2_combined", {{"gear_name", "GearMultiplierOne, GearMultiplierOne"}});
  merged = {};
  Increment();
  merge->AddPegLock(this);
  // GearDisplay now holds the result of the merge, so it needs a lock of its own, this time with
  // the blocker to prevent a second merge.
  LockGear(merge->GearDisplay, true);

  engine::Subscription reroll;
  PurchaseShopController* shop = Shop();
  // This stage ends with a click on the reroll button, not with a state change, since the player
  // stays in the shop.
  if (shop && shop->Reroll) reroll = shop->Reroll->onClick.Subscribe([this] { FinalizeTutorial(); });
  ShowReroll(true);
  co_await WaitNext(merge);

  reroll = {};
  for (engine::Ref<GearPeg>& peg : allPegs)
    if (peg) UnlockPegFully(*peg);
  ShowReroll(false);
  ShowFight(true);
  ShowSellCan(true);
  std::string offered;
  if (PurchaseShopController* open = Shop())
    for (GearController* gear : open->GetCurrentGearsInSlots()) {
      if (!gear) continue;
      // The separator is added only once something has been collected, so empty slots leave no
      // stray commas: slots A, empty, B give "A,B".
      if (!offered.empty()) offered += ",";
      offered += gear->ScriptableGearId;
    }
  Track("reroll_pressed", {{"reroll_result", offered}});
  ShowVisuals(false);
}

namespace FirstBattleSteps {

void RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<ATutorialStep>::Register<CoreFirstStep>("CoreFirstStep");
  Polymorphic<ATutorialStep>::Register<CoreSecondStep>("CoreSecondStep");
  Polymorphic<ATutorialStep>::Register<CoreThirdStep>("CoreThirdStep");
  Polymorphic<ATutorialStep>::Register<CoreFourthStep>("CoreFourthStep");
  constexpr int32_t kHandOrder = 30000;  // over the board's gears and the troops
  // Builds one subtree per lesson: the lesson object, a Root with the animator, and the Hand below
  // it. The paths in a step's _rootTuto and _animator have to match these names to find them.
  TutorialVisuals::Add("Core", {"CoreVisuals", [](engine::GameObject& root) {
                              for (const char* name : {"First", "Second", "Third", "Fourth"}) {
                                engine::GameObject* lesson = engine::GameObject::Create(name, &root.GetTransform());
                                // Lessons start hidden; a step turns on its own with
                                // ShowVisuals(true) and off again when it ends or is aborted.
                                lesson->SetActive(false);
                                // The lesson's instructions, moved on by "Increment", and its hand.
                                engine::GameObject* instructions = engine::GameObject::Create("Root", &lesson->GetTransform());
                                auto* animator = instructions->AddComponent<engine::Animator>();
                                animator->SetController(LessonHand::Controller());
                                engine::GameObject* handObject = engine::GameObject::Create("Hand", &instructions->GetTransform());
                                handObject->GetTransform().SetLocalScale({0.9f, 0.9f, 1});
                                auto* sprite = handObject->AddComponent<engine::SpriteRenderer>();
                                sprite->sprite = "Finger";
                                sprite->sortingOrder = kHandOrder;
                                // The hand must stay somewhere below the lesson object, because
                                // PointHand searches the children of the visuals root for it. It
                                // is given the same animator that Increment triggers, so pointer
                                // and instructions advance together.
                                auto* hand = handObject->AddComponent<LessonHand>();
                                hand->animator = animator;
                                hand->sprite = sprite;
                              }
                            }});
}


}  // namespace FirstBattleSteps
