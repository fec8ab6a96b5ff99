#include "game/battle/flow/sim/SimHost.h"

#include <algorithm>
#include <memory>

#include "engine/async/Scheduler.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Resources.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/flow/DifficultySettings.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/MiniBossSpawningController.h"
#include "game/battle/flow/sim/BattleDigest.h"
#include "game/battle/flow/sim/TestTroops.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/BattleScene.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/spells/SpellTemplates.h"
#include "game/battle/troops/TroopBalancingContext.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/items/balancing/EntityDataProvider.h"

namespace {

using State = GameStateManager::GameState;

const TestTroopBook& Troops() {
  // One book for the whole process: UsesAuthoredTroops recognises a test troop by comparing its
  // address with the one found here.
  static const TestTroopBook book;
  return book;
}

// The built-in difficulty tables, built once: every battle reads the same ones.
const ABDifficultyByLevel& DifficultyRecord() {
  static const ABDifficultyByLevel record;
  return record;
}

// The chapter mode as far as a headless battle needs it.
class SimMode final : public IGameplayImplementation {
 public:
  explicit SimMode(int32_t progressionLevel) : progressionLevel_(progressionLevel) {}
  void OnGameStarted() override {}
  void OnGameEnded() override {}
  int32_t GetProgressionLevel() override { return progressionLevel_; }
  int32_t GetChapterLevel() override { return progressionLevel_; }
  // A level with custom fights is as long as its list, so the single fight of MakeBossBattle
  // counts as 1.
  int32_t GetNumberOfLevel(const ScriptableLevel& level) override {
    return level.DoUseCustomFights ? static_cast<int32_t>(level.Fights.size()) : level.NumberOfLevels();
  }
  const ChapterSettings* GetCurrentChapterData() override { return nullptr; }
  int32_t GetTotalLevel() override { return 1; }
  IDifficultySettings& GetDifficultySettings() override { return difficulty_; }
  void GivePendingRewards(float, bool) override {}
  float GetRewardProgress() override { return 0.5f; }
  void SaveExitStateInfos(State) override {}
  void OnWin() override {}
  void SendTrackEndGameNotification(bool) override {}
  int32_t GetStartingCoins() override { return difficulty_.GetStartingCoin(progressionLevel_, 10); }

 private:
  int32_t progressionLevel_;
  DefaultModeDifficultySettings difficulty_{&DifficultyRecord()};
};

// Drops allies during combat as the board's first gears would; the shop buys more of them.
class AllyProducer final : public engine::Behaviour {
 public:
  int32_t perDrop = 1;
  // Game seconds to the next drop when the dropped troop's gear names no production.
  float interval = 1.5f;
  double power = 100;
  const std::vector<const ScriptableTroop*>* roster = nullptr;  // empty or null: the test ally
  const std::vector<double>* rosterPowers = nullptr;           // parallel to the roster; empty or null: `power`

 protected:
  void FixedUpdate() override {
    GameStateManager* states = GameStateManager::Instance();
    CharacterManagerContainer* sides = CharacterManagerContainer::Instance();
    if (!states || !sides || states->CurrentGameState() != State::Combat) return;
    sinceDrop_ += engine::Time::fixedDeltaTime();
    if (sinceDrop_ < nextDrop_) return;
    // The overshoot stays in the timer, so drops keep their average pace when the wait is no
    // multiple of the step.
    sinceDrop_ -= nextDrop_;
    // The wait starts again from the default, and the loop below can only raise it. With an
    // interval of 1.5, dropping troops that need 3 and 5 seconds makes the next wait 5, while a
    // troop that needs 1 leaves it at 1.5.
    nextDrop_ = interval;
    AllyManager* allies = sides->GetAllyManager();
    for (int32_t i = 0; i < perDrop; ++i) {
      const bool fromRoster = roster && !roster->empty();
      // The counter runs on across drops: a roster of three at two per drop gives entries 0 and 1,
      // then 2 and 0. It advances even when the troop cannot be made, so a failing entry does not
      // block the ones after it.
      const size_t turn = fromRoster ? dropped_++ % roster->size() : 0;
      const ScriptableTroop* kind = fromRoster ? (*roster)[turn] : Troops().Find("TestAlly");
      // A roster longer than its power list is allowed; the entries beyond the list use the common
      // power.
      const bool ownPower = fromRoster && rosterPowers && turn < rosterPowers->size();
      TroopController* ally = kind->InstantiateAndInitializeTroop(true, ownPower ? (*rosterPowers)[turn] : power);
      if (!ally) continue;
      engine::Vector2 at = allies->GetSpawnPosition();
      ally->GetTransform().SetPosition({at.x, at.y, 0});
      allies->AddCharacterToList(ally);
      nextDrop_ = std::max(nextDrop_, ProductionSeconds(*ally));
    }
  }

 private:
  // A troop gear in a chain of a default spinner and a production-four gear
  // fills its production requirement in as many seconds: dearer troops come slower.
  float ProductionSeconds(const TroopController& ally) const {
    GearComponent gear;
    if (!ally.Provider || !ally.Provider->TryGet(ally.ItemID(), gear) || gear.ProductionRequirement <= 0) return interval;
    return gear.ProductionRequirement;
  }

  // Takes the default interval at construction, so a later change to interval first counts after
  // the first drop.
  float nextDrop_ = interval;
  float sinceDrop_ = 0;
  size_t dropped_ = 0;
};

// Buys one more ally per drop for every 20 coins, up to three a drop, then starts the fight.
class HeadlessShop final : public IBattleShop {
 public:
  static constexpr int32_t kPrice = 20;
  static constexpr int32_t kMostPerDrop = 3;
  AllyProducer* producer = nullptr;
  void Open(std::function<void()> startFight) override {
    // The cap is tested before the spending, so no coins go once it is reached. From one ally per
    // drop, 45 coins buy two more and leave 5, and later visits buy nothing. The raised count
    // lasts for the rest of the battle, since it lives in the producer.
    GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
    while (stats && producer && producer->perDrop < kMostPerDrop && stats->TrySpendCoins(kPrice)) ++producer->perDrop;
    if (startFight) startFight();
  }
  void Close(bool) override {}
};

// The scene and the producer keep pointers into level, options and shop, so the caller must keep
// all three alive and unmoved while the scene exists.
BattleScene Build(const ScriptableLevel& level, const SimOptions& options, SimMode& mode, HeadlessShop& shop) {
  BattleScene scene = BattleScene::Build(SimContent::Resolve);
  scene.stats->SetHealthSkillValue(5);
  scene.progress->SetLevel({&level}, 0, false, 0);
  // The seed is narrowed to 32 bits here, so seeds that differ only in their upper half pass the
  // same value to this choice.
  const bool miniBossLevel = MiniBossSpawningController::IsMiniBossLevel(
      options.progressionLevel, static_cast<int32_t>(options.seed), ABTestingMiniBossesConfig{});
  scene.progress->GenerateFight({mode, options.miniBosses, miniBossLevel, options.progressionLevel,
                                 BattleStreams::Get(BattleStreams::Stream::Generation),
                                 FightGeneratorService::AuthoredCategory},
                                options.deckPower);

  AllyProducer* producer = engine::GameObject::Create("Allies producer")->AddComponent<AllyProducer>();
  // Read after GenerateFight, because this power belongs to the generated fights. The spell caster
  // below takes the same value.
  producer->power = scene.progress->MaximumGearPower();
  producer->roster = &options.allies;
  producer->rosterPowers = &options.allyPowers;
  shop.producer = producer;
  if (!options.spells.empty()) {
    SpellTemplates::RegisterAll();
    auto* caster = engine::GameObject::Create("Spell caster")->AddComponent<ScriptedSpellCaster>();
    caster->spells = options.spells;
    caster->power = producer->power;
  }
  scene.gameplay->_defaultShop = &shop;
  scene.gameplay->_premiumShop = &shop;
  if (options.presentation) scene.gameplay->presentation = options.presentation();
  return scene;
}

bool UsesAuthoredTroops(const GameProgressManager& progress, const SimOptions& options) {
  // Compares addresses, not just ids: an authored troop that shares its id with a test troop still
  // counts as authored. Null counts as neither.
  auto authored = [](const ScriptableTroop* troop) { return troop && Troops().Find(troop->ID) != troop; };
  if (std::ranges::any_of(options.allies, authored) || std::ranges::any_of(options.miniBosses, authored)) return true;
  for (const auto& fight : progress.AllFights) {
    if (authored(fight->Structure)) return true;
    for (const FightDetail::EnemyDetail& enemy : fight->Enemies)
      if (authored(enemy.Character)) return true;
  }
  return false;
}

// The digest is a chain, so order matters: the frame record first, then allies, then enemies, each
// in list order. Adding, dropping or reordering a word changes the digests, and values stored from
// earlier runs no longer match.
void Digest(BattleDigest& digest, const BattleScene& scene) {
  digest.Add(BattleDigest::Pair(static_cast<uint32_t>(engine::Time::frameCount()),
                                static_cast<uint32_t>(scene.states->CurrentGameState())),
             BattleDigest::Pair(static_cast<uint32_t>(scene.stats->Coins()),
                                static_cast<uint32_t>(scene.stats->CurrentHealth())));
  for (const CharacterManager* side : {static_cast<const CharacterManager*>(scene.allies),
                                       static_cast<const CharacterManager*>(scene.enemies)}) {
    for (const TroopController* troop : side->AllCharacters) {
      const engine::Vector3 at = troop->Position();
      const TroopHealthController* health = troop->HealthController();
      // A unit without a health controller is recorded with health 0, so it still adds a record.
      digest.Add(BattleDigest::Pair(troop->SpawnSerial(), BattleDigest::Bits(at.x)), BattleDigest::Bits(at.y),
                 BattleDigest::Bits(health ? health->Health : 0.0));
    }
  }
}

}  // namespace

namespace SimHost {

SimResult Run(const ScriptableLevel& level, const SimOptions& options) {
  SimResult result;
  engine::ResetEngine();
  engine::ManualClock clock;
  engine::Time::SetClock(&clock);
  engine::AudioSource::SetOutputEnabled(false);  // headless: no device, so sounds cost nothing
  engine::Time::SetFixedDeltaTime(static_cast<float>(options.step));
  // Must come before Build, which already draws from the Generation stream to make the fights.
  BattleStreams::SetBattleSeed(options.seed);
  {
    // Started before the scene is built, as the game's player is: the engine
    // forgets the pools of a scene that is there when the player starts.
    engine::Player player;
    player.Start();
    // The mode and shop are declared before the scene, so they are destroyed after it; the
    // subscriptions below come later still and go first, while the scene their callbacks use still
    // exists.
    SimMode mode(options.progressionLevel);
    HeadlessShop shop;
    GameplayModes::SetCurrent(&mode);
    BattleScene scene = Build(level, options, mode, shop);
    // The balancing the authored troops read; loading it costs a test-troop
    // battle more than its fights.
    if (options.remote) {
      engine::PublisherSdk::Configure({.initFrames = engine::PublisherSdk::kNever});
      engine::PublisherSdk::SetRemoteConfiguration(*options.remote);
      engine::PublisherSdk::FinishInitialization();
    }
    // Has to follow Build, since the check walks the fights generated there.
    if (UsesAuthoredTroops(*scene.progress, options) || options.remote) {
      auto* context = engine::GameObject::Create("Context")->AddComponent<TroopBalancingContext>();
      context->withRemoteConfiguration = options.remote.has_value();
    }
    // The kill pays the enemy's coins (the troops' own payment stands in here).
    engine::Subscription pay = scene.enemies->OnCharacterKilled.Subscribe([&scene](TroopController* enemy) {
      if (enemy->KillValue > 0) scene.stats->CollectCoins({}, enemy->KillValue);
    });
    int32_t revivesLeft = options.revives;
    bool lost = false, won = false;
    // The callbacks only raise flags. The frame loop acts on them once the gameplay loop has
    // stopped, so a revive does not start while the old loop is still running.
    engine::Subscription onLost = scene.gameplay->OnBattleLost.Subscribe([&](float) { lost = true; });
    engine::Subscription onWon = scene.gameplay->OnBattleWon.Subscribe([&] { won = true; });
    if (scene.progress->AllFights.empty()) {
      result.result = "refused";
    } else {
      // This frame runs before the clock moves and before the battle is entered; it is neither
      // counted nor digested.
      player.RunFrame();  // wakes the scene
      scene.gameplay->OnEnter();
      BattleDigest digest;
      // The limit counts frames, not seconds: the default 108000 frames at 1/60 second make 30
      // minutes of simulated time, and a smaller step shortens that.
      while (result.frames < options.maxFrames) {
        // The clock moves first, so the frame that follows sees one full step of elapsed time.
        clock.Advance(options.step);
        player.RunFrame();
        ++result.frames;
        Digest(digest, scene);
        if (options.afterFrame) options.afterFrame(options.step);
        if (lost && !scene.gameplay->LoopRunning()) {
          // With two revives, the first loss sees 2, the second 1, and the third sees 0 and ends
          // the battle. The flag is cleared only on a revive, so after the final loss it still
          // marks the result.
          if (revivesLeft-- <= 0) break;
          lost = false;
          scene.gameplay->Revive(false);
        }
        if (won && !scene.gameplay->LoopRunning()) break;
      }
      result.digest = digest.Value();
      // A timeout means that neither flag stands at the end. A battle that was lost, revived and
      // then cut off by the frame limit therefore counts as a timeout, not a loss.
      result.result = won ? "win" : lost ? "loss" : "timeout";
      // FightIndex does not include the fight just won: a win while it stands at 2 reports 3.
      result.fightsWon = scene.progress->FightIndex + (won ? 1 : 0);
    }
    // The mode is a local of this block, so the global pointer to it is cleared before the block
    // ends.
    GameplayModes::SetCurrent(nullptr);
  }
  // Runs after the block has closed, when player, scene and subscriptions are gone. The pending
  // count is taken after this reset, so it shows work that survived the whole teardown.
  engine::ResetEngine();
  result.pendingAfter = engine::detail::Scheduler::PendingCount();
  // The manual clock is a local of this function and must not stay installed after the return.
  engine::Time::SetClock(nullptr);
  return result;
}

}  // namespace SimHost

namespace SimContent {

namespace {
struct Progression {
  std::vector<std::string> Levels;
  std::vector<std::string> AllMiniBosses;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Levels", &Progression::Levels), Field("AllMiniBosses", &Progression::AllMiniBosses)};
  }
};

// The authored battles are the first chapter of the game's own progression;
// the test troops have a progression of their own.
Progression ReadProgression(bool authored) {
  Progression progression;
  if (authored) {
    const ChaptersProgressionSettings chapters = ChaptersProgressionSettings::LoadAsset();
    const ChapterSettings* first = nullptr;
    // Both lists are copied into the result, as the loaded settings end with this function.
    if (chapters.TryGetChapterSettings(0, first)) return {first->Levels, first->AllMiniBosses};
    engine::Log::Error("The chapter progression has no chapter to simulate.");
    return progression;
  }
  const std::string path = "Battle/TestChapterProgression.json";
  auto text = engine::Resources::ReadText(path);
  engine::json::ReadOptions options;
  options.log = true;
  options.context = path;
  if (text && !engine::json::PopulateFromText(*text, progression, options))
    engine::Log::Error("The chapter progression " + path + " is malformed.");
  return progression;
}

}  // namespace

const ScriptableTroop* Resolve(const std::string& id) {
  if (const ScriptableTroop* test = Troops().Find(id)) return test;
  return TroopLibrary::Get("Troops/Definitions/" + id);
}

std::vector<std::string> LevelPaths(bool authored) { return ReadProgression(authored).Levels; }

std::vector<const ScriptableTroop*> MiniBosses(bool authored) {
  std::vector<const ScriptableTroop*> bosses;
  // Ids that resolve to no troop are dropped, so the result can be shorter than the progression's
  // list.
  for (const std::string& id : ReadProgression(authored).AllMiniBosses)
    if (const ScriptableTroop* troop = Resolve(id)) bosses.push_back(troop);
  return bosses;
}

std::vector<const ScriptableTroop*> Loadout(const std::string& names, std::string* unknown) {
  std::vector<const ScriptableTroop*> troops;
  size_t start = 0;
  while (start <= names.size()) {
    size_t comma = names.find(',', start);
    std::string name = names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!name.empty() && name.find('@') == std::string::npos) {
      // Asks the library directly instead of Resolve, so a test troop's id is not accepted here
      // unless an authored definition has that name too.
      if (const ScriptableTroop* troop = TroopLibrary::Get("Troops/Definitions/" + name)) troops.push_back(troop);
      else if (unknown && unknown->empty()) *unknown = name;
    }
    if (comma == std::string::npos) break;
    // May equal the length after a trailing comma: "Caveman," leads to a last pass with an empty
    // name, which is skipped.
    start = comma + 1;
  }
  return troops;
}

bool LoadLevel(const std::string& path, ScriptableLevel& level) {
  auto text = engine::Resources::ReadText(path + ".json");
  // The leading colons select the global parser; without them the name would mean this namespace's
  // own function. Missing text fails before the parser is reached.
  return text && ::LoadLevel(*text, Resolve, level);
}

bool MakeBossBattle(const std::string& boss, ScriptableLevel& level) {
  const ScriptableTroop* structure = Resolve(boss);
  // Checked before the level is touched, so an unknown boss leaves the caller's level as it was.
  if (!structure) return false;
  auto fight = std::make_shared<FightDetail>(20);
  for (float delay : {0.0f, 1.0f, 2.0f, 6.0f, 7.0f, 8.0f}) fight->Enemies.emplace_back(Resolve("ZombieGrunt"), delay, false);
  for (auto& enemy : fight->Enemies) enemy.Power = 100;
  fight->Structure = structure;
  // Switches the level to its own list, which the next line replaces with this one fight.
  level.DoUseCustomFights = true;
  level.Fights = {fight};
  return true;
}

}  // namespace SimContent
