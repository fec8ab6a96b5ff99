/*
 * Reads a JSON list of board pieces and registers a prefab for each one whose kind is known, so
 * the pieces can later be built by path. RegisterAll parses the list, BuilderOf maps an entry's
 * Kind to a function that adds the component and copies the entry's values into it, and the prefab
 * wraps that function with the layer and the press collider. Gears share Configure, while pegs,
 * buffs and other pieces have smaller builders. Entries with a gear definition id are also
 * indexed, so TemplateOf can lead from the id to the path; it finds nothing until RegisterAll has
 * run.
 */
#include "game/battle/board/BoardTemplates.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/board/BlockerGearController.h"
#include "game/battle/board/BoostController.h"
#include "game/battle/board/CoinBurst.h"
#include "game/battle/board/CoinGears.h"
#include "game/battle/board/CoinBlockerController.h"
#include "game/battle/board/ConveyerController.h"
#include "game/battle/board/CrippledGearController.h"
#include "game/battle/board/GearBoostController.h"
#include "game/battle/board/GearBreakableController.h"
#include "game/battle/board/GearEffectorController.h"
#include "game/battle/board/GearHeavyController.h"
#include "game/battle/board/GearLockDisplayController.h"
#include "game/battle/board/FallingPegController.h"
#include "game/battle/board/FrostyPegController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearProductionController.h"
#include "game/battle/board/GearRaiseUndeadController.h"
#include "game/battle/board/GearSpellSpawnerController.h"
#include "game/battle/board/GearSpecialIncomeControlller.h"
#include "game/battle/board/GearSpinnerController.h"
#include "game/battle/board/GearTroopSpawnerController.h"
#include "game/battle/board/IceGearController.h"
#include "game/battle/board/MultiplierGearController.h"
#include "game/battle/board/PowerPegController.h"
#include "game/battle/board/PurchaseableGemGearController.h"
#include "game/battle/board/ShootingGunGear.h"
#include "game/battle/board/SpellGearKinds.h"
#include "game/battle/board/SunGearController.h"
#include "game/core/utilities/AudioSourceVariable.h"

namespace {

// An x and y pair as the JSON spells it; Configure and BuildCoinBlocker copy it into the
// components' own lists.
struct Offset {
  int32_t x = 0, y = 0;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("x", &Offset::x), engine::json::Field("y", &Offset::y)}; }
};

// One step of a coin coffin. Configure hands the steps over in the order of the JSON and does not
// sort them by TotalNumberOfBodies.
struct EvolutionEntry {
  int32_t TotalNumberOfBodies = 0;
  float ProductionMultiplier = 1;
  std::string DisplaySprite;
  static constexpr auto Fields() {
    using engine::json::Field;
    using E = EvolutionEntry;
    return std::tuple{Field("TotalNumberOfBodies", &E::TotalNumberOfBodies),
                      Field("ProductionMultiplier", &E::ProductionMultiplier),
                      Field("DisplaySprite", &E::DisplaySprite)};
  }
};

struct Vector {
  float x = 0, y = 0;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("x", &Vector::x), engine::json::Field("y", &Vector::y)}; }
};

// One flat record serves all kinds, and a builder picks out the fields it knows. A field set on a
// kind that does not read it has no effect and gives no message, so check the kind's builder
// before adding a value to the JSON.
struct TemplateEntry {
  // The key the prefab is registered under; its last part also becomes the prefab's name.
  std::string Path;
  // Chooses the builder in BuilderOf; it has to match a name there exactly, case included.
  std::string Kind;
  ItemNames gearName = ItemNames::UNDEFINED;
  std::string troop;
  // Read in two places: Configure gives it to spawner gears, and AcornBuffBuilder uses it as the
  // acorn to launch.
  std::string SpawnObject;
  std::string ScriptableGear;  // the gear's definition id
  std::string EvolveGear;      // template of the merge result
  bool wiggleOnFailedRotation = false;
  int32_t AllMotionBlockDirections = 0;
  std::vector<Offset> AdditionalPegLocks;
  // Radius of the press circle; unused when Pressable is false.
  float ColliderRadius = 0.6f;
  // Pegs.
  float AdditionalProductionMultiplier = 1;
  // The number of a GearPeg::PegActivatorType, cast as it stands by PegBuilder, so the JSON has to
  // follow that enum's values.
  int32_t activatorType = 0;
  bool hasGlow = false;
  // Coin blockers: the further pegs they cover.
  std::vector<Offset> BlockerOffsets;
  // Boost gears.
  int32_t BoostType = 0;
  std::string Buff;  // the buff template a boost gear hands out
  // Brain and juice buffs: what they show on a troop they changed.
  std::string Display;
  // Falling-item spell gears: what the item leaves where it lands.
  std::string groundPrefab;
  bool fallingItemTakesPower = false;
  // Stones: the mining stages.
  int32_t breakStageCount = 3;
  // Coin coffins.
  std::vector<EvolutionEntry> Evolutions;
  // Buffs and effectors sit on the board and are never pressed themselves.
  bool Pressable = true;
  // Conveyors: the impulse they give, and their box.
  Vector forceVector;
  // The conveyor's own box, separate from the press circle that ColliderRadius describes.
  Vector ColliderSize{1, 1};

  // The JSON reader knows the members through this list, so a new member has to be added here as
  // well as above, under the exact key the asset uses.
  static constexpr auto Fields() {
    using engine::json::Field;
    using T = TemplateEntry;
    return std::tuple{Field("Path", &T::Path), Field("Kind", &T::Kind), Field("gearName", &T::gearName),
                      Field("troop", &T::troop), Field("SpawnObject", &T::SpawnObject),
                      Field("ScriptableGear", &T::ScriptableGear), Field("EvolveGear", &T::EvolveGear),
                      Field("wiggleOnFailedRotation", &T::wiggleOnFailedRotation),
                      Field("AllMotionBlockDirections", &T::AllMotionBlockDirections),
                      Field("AdditionalPegLocks", &T::AdditionalPegLocks), Field("ColliderRadius", &T::ColliderRadius),
                      Field("AdditionalProductionMultiplier", &T::AdditionalProductionMultiplier),
                      Field("activatorType", &T::activatorType), Field("hasGlow", &T::hasGlow),
                      Field("BlockerOffsets", &T::BlockerOffsets), Field("BoostType", &T::BoostType),
                      Field("Buff", &T::Buff), Field("Display", &T::Display), Field("groundPrefab", &T::groundPrefab),
                      Field("fallingItemTakesPower", &T::fallingItemTakesPower),
                      Field("breakStageCount", &T::breakStageCount), Field("Evolutions", &T::Evolutions),
                      Field("Pressable", &T::Pressable), Field("forceVector", &T::forceVector),
                      Field("ColliderSize", &T::ColliderSize)};
  }
};

struct TemplateAsset {
  std::vector<TemplateEntry> Templates;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Templates", &TemplateAsset::Templates)}; }
};

// The sound of a troop landing from its gear, a little higher or lower each time.
AudioSourceVariable* TroopSpawnSound(engine::GameObject& gear) {
  // The source sits on a child object of its own, and the AudioSourceVariable is added to that
  // same child, next to the source it varies.
  auto* source = engine::GameObject::Create("SpawnSource", &gear.GetTransform())->AddComponent<engine::AudioSource>();
  source->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"Audio/Battle/Spawn", 0.18f});
  source->volume = 0.5f;
  auto* variable = source->GetGameObject().AddComponent<AudioSourceVariable>();
  variable->source = source;
  // Ten percent to either side of the recorded pitch.
  variable->pitchRange = {0.9f, 1.1f};
  return variable;
}

// Fills a freshly added gear from its entry: first the values common to all gears, then those of
// special classes, found by dynamic_cast. The casts are separate tests, not alternatives, so a
// class that derives from several of these types gets several blocks. A new gear class with
// template values of its own needs a block here, otherwise it keeps its built-in defaults.
void Configure(GearController& gear, const TemplateEntry& entry) {
  gear.gearName = entry.gearName;
  gear.ScriptableGearId = entry.ScriptableGear;
  gear.EvolveGear = entry.EvolveGear;
  gear.wiggleOnFailedRotation = entry.wiggleOnFailedRotation;
  gear.AllMotionBlockDirections = entry.AllMotionBlockDirections;
  // Appends, so offsets that the gear class sets up itself would stay in front of these.
  for (const Offset& offset : entry.AdditionalPegLocks) gear.AdditionalPegLocks.push_back({offset.x, offset.y});
  if (auto* spawner = dynamic_cast<GearSpawnerController*>(&gear)) spawner->SpawnObject = entry.SpawnObject;
  if (auto* troops = dynamic_cast<GearTroopSpawnerController*>(&gear)) {
    troops->troop = entry.troop;
    troops->SpawnSource = TroopSpawnSound(gear.GetGameObject());
  }
  if (auto* boost = dynamic_cast<GearBoostController*>(&gear)) {
    boost->BoostType = static_cast<GearBoostController::BoostTypes>(entry.BoostType);
    boost->scriptableBoost = entry.Buff;
  }
  if (auto* falling = dynamic_cast<GearFallingItemSpawnerController*>(&gear)) {
    falling->groundPrefab = entry.groundPrefab;
    falling->fallingItemTakesPower = entry.fallingItemTakesPower;
  }
  if (auto* stone = dynamic_cast<GearStoneController*>(&gear)) stone->breakStageCount = entry.breakStageCount;
  if (auto* coffin = dynamic_cast<GearCoinCofinControlller*>(&gear))
    for (const EvolutionEntry& evolution : entry.Evolutions)
      coffin->allEvolutions.push_back(
          {evolution.TotalNumberOfBodies, evolution.ProductionMultiplier, evolution.DisplaySprite});
}

// For components that take nothing from the entry. The layer and press circle still follow the
// entry, because RegisterAll's wrapper adds them.
template <class T>
std::function<void(engine::GameObject&, const TemplateEntry&)> PieceBuilder() {
  return [](engine::GameObject& root, const TemplateEntry& /*entry*/) { root.AddComponent<T>(); };
}

// Adds the conveyor's box itself. An entry left Pressable gets the press circle on top of this
// box, so a conveyor that should have just the box must set Pressable to false.
std::function<void(engine::GameObject&, const TemplateEntry&)> ConveyorBuilder() {
  return [](engine::GameObject& root, const TemplateEntry& entry) {
    root.AddComponent<ConveyerController>()->forceVector = {entry.forceVector.x, entry.forceVector.y};
    root.AddComponent<engine::BoxCollider2D>()->SetSize({entry.ColliderSize.x, entry.ColliderSize.y});
  };
}

// T has to derive from GearController, since Configure takes the new component by that type.
template <class T>
std::function<void(engine::GameObject&, const TemplateEntry&)> GearBuilder() {
  return [](engine::GameObject& root, const TemplateEntry& entry) { Configure(*root.AddComponent<T>(), entry); };
}

// Pegs do not pass through Configure, so gear fields such as ScriptableGear or EvolveGear do not
// reach the component. T has to offer the three members set here, as GearPeg does.
template <class T>
std::function<void(engine::GameObject&, const TemplateEntry&)> PegBuilder() {
  return [](engine::GameObject& root, const TemplateEntry& entry) {
    auto* peg = root.AddComponent<T>();
    peg->AdditionalProductionMultiplier = entry.AdditionalProductionMultiplier;
    peg->activatorType = static_cast<GearPeg::PegActivatorType>(entry.activatorType);
    peg->hasGlow = entry.hasGlow;
  };
}

// For buffs whose one template value is Display; T must have the member assigned here.
template <class T>
std::function<void(engine::GameObject&, const TemplateEntry&)> TroopBuffBuilder() {
  return [](engine::GameObject& root, const TemplateEntry& entry) {
    root.AddComponent<T>()->simpleBuffDisplayForSpawnedCharacters = entry.Display;
  };
}

std::function<void(engine::GameObject&, const TemplateEntry&)> AcornBuffBuilder() {
  return [](engine::GameObject& root, const TemplateEntry& entry) {
    root.AddComponent<AcornBuffController>()->launchingAcorn = entry.SpawnObject;
  };
}

// The lock graphic: a padlock in two halves that fall apart, over a scaled node.
void BuildLockGraphic(engine::GameObject& root, const TemplateEntry& /*entry*/) {
  // The display is given references to the parts built below (animator, scaler, sorting group and
  // both bodies), so it need not search for them by name. A part added here has to be handed over
  // in the same way.
  auto* display = root.AddComponent<GearLockDisplayController>();
  display->anim = root.AddComponent<engine::Animator>();
  // The controller is made in code with a single parameter, the Shake trigger, and is given no
  // states here.
  display->anim->SetController(std::make_shared<engine::AnimatorController>(engine::AnimatorController{
      .parameters = {{.name = "Shake", .type = engine::AnimatorParameterType::Trigger}}}));
  // Both halves hang under this node, so scaling it resizes the whole padlock and leaves the
  // root's scale alone.
  engine::GameObject* scaler = engine::GameObject::Create("Scaler", &root.GetTransform());
  display->scalerTransform = &scaler->GetTransform();
  display->associatedGroups.emplace_back(root.AddComponent<engine::SortingGroup>());
  // Starts disabled; it has to be enabled through associatedGroups before it can sort the halves
  // as one.
  display->associatedGroups.back()->SetEnabled(false);
  // The same text names the child object and its sprite, so renaming a half also changes which
  // picture it asks for.
  for (const char* half : {"LockLeft", "LockRight"}) {
    engine::GameObject* piece = engine::GameObject::Create(half, &scaler->GetTransform());
    piece->AddComponent<engine::SpriteRenderer>()->sprite = half;
    auto* body = piece->AddComponent<engine::Rigidbody2D>();
    // A kinematic body ignores gravity and forces, which holds the halves together; they can fall
    // once the body type is changed.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    display->allBodies.emplace_back(body);
  }
}

// A coin blocker is not set up by Configure; its offsets are the one thing it takes from the
// entry.
void BuildCoinBlocker(engine::GameObject& root, const TemplateEntry& entry) {
  auto* blocker = root.AddComponent<CoinBlockerController>();
  for (const Offset& offset : entry.BlockerOffsets) blocker->_allBlockerOffsets.push_back({offset.x, offset.y});
}

// Maps a kind to its builder by exact name, and gives nullopt for a name it does not list. A new
// piece class cannot be used from the JSON until it has a line here, with the builder that matches
// the values it needs.
std::optional<std::function<void(engine::GameObject&, const TemplateEntry&)>> BuilderOf(const std::string& kind) {
  // The falling-item spell gears differ only by their templates' values.
  static constexpr std::string_view fallingItemKinds[] = {
      "GearCornController",   "GearEggController",  "GearExplosiveBarrelController", "GearHaunchOfMeatController",
      "GearPepperController", "GearStarController", "GearTNTController"};
  // Seven kinds share one class: GearEggController and GearTNTController both build a
  // GearFallingItemSpawnerController.
  for (std::string_view fallingItem : fallingItemKinds)
    if (kind == fallingItem) return GearBuilder<GearFallingItemSpawnerController>();
  if (kind == "GearPeg") return PegBuilder<GearPeg>();
  if (kind == "PowerPegController") return PegBuilder<PowerPegController>();
  if (kind == "FrostyPegController") return PegBuilder<FrostyPegController>();
  if (kind == "FallingPegController") return PegBuilder<FallingPegController>();
  if (kind == "IceGearController") return PieceBuilder<IceGearController>();
  if (kind == "GearBoostController") return GearBuilder<GearBoostController>();
  if (kind == "MultiplierGearController") return GearBuilder<MultiplierGearController>();
  if (kind == "SunGearController") return GearBuilder<SunGearController>();
  if (kind == "GearHeavyController") return GearBuilder<GearHeavyController>();
  if (kind == "GearBreakableController") return GearBuilder<GearBreakableController>();
  if (kind == "GearRaiseUndeadController") return GearBuilder<GearRaiseUndeadController>();
  if (kind == "CrippledGearController") return GearBuilder<CrippledGearController>();
  // A blocker takes no values from its template. The held gear, the side and the rotation come
  // later, through InformationReceived.
  if (kind == "BlockerGearController") return PieceBuilder<BlockerGearController>();
  // Already has the builder's signature, so the function itself is returned without a factory
  // call.
  if (kind == "CoinBlockerController") return BuildCoinBlocker;
  if (kind == "GearLockDisplayController") return BuildLockGraphic;
  if (kind == "PowerBuffController") return PieceBuilder<PowerBuffController>();
  if (kind == "BrainBuffController") return TroopBuffBuilder<BrainBuffController>();
  if (kind == "JuiceBuffController") return TroopBuffBuilder<JuiceBuffController>();
  // A picture only: nothing acts on it.
  if (kind == "BuffDisplay") return [](engine::GameObject&, const TemplateEntry&) {};
  if (kind == "AcornBuffController") return AcornBuffBuilder();
  if (kind == "PurchaseableGemGearController") return PieceBuilder<PurchaseableGemGearController>();
  if (kind == "CoinBurst") return PieceBuilder<CoinBurst>();
  if (kind == "GearNegativeOneController") return GearBuilder<GearNegativeOneController>();
  if (kind == "GearSpeedBurstController") return GearBuilder<GearSpeedBurstController>();
  if (kind == "GearBeeGrenadeController") return GearBuilder<GearBeeGrenadeController>();
  // Two names for one class; what differs between them has to come from their entries.
  if (kind == "GearCoinController" || kind == "GearMoneyTreeController") return GearBuilder<GearCoinController>();
  if (kind == "GearStoneController") return GearBuilder<GearStoneController>();
  if (kind == "GearCoinCofinControlller") return GearBuilder<GearCoinCofinControlller>();
  if (kind == "GearSpecialIncomeControlller") return GearBuilder<GearSpecialIncomeControlller>();
  if (kind == "GearEffectorBoostController") return PieceBuilder<GearEffectorBoostController>();
  if (kind == "GearEffectorFreezeController") return PieceBuilder<GearEffectorFreezeController>();
  if (kind == "ConveyerController") return ConveyorBuilder();
  if (kind == "GearDefaultSpinnerController") return GearBuilder<GearDefaultSpinnerController>();
  if (kind == "GearProductionController") return GearBuilder<GearProductionController>();
  if (kind == "GearSpellSpawnerController") return GearBuilder<GearSpellSpawnerController>();
  if (kind == "GearTapSpawnerController") return GearBuilder<GearTapSpawnerController>();
  if (kind == "GearTroopSpawnerController") return GearBuilder<GearTroopSpawnerController>();
  if (kind == "GearTowerOfSkullsController") return GearBuilder<GearTowerOfSkullsController>();
  if (kind == "ShootingGunGear") return GearBuilder<ShootingGunGear>();
  // Different from BuffDisplay, which has a builder that does nothing: here RegisterAll logs the
  // kind and skips the entry.
  return std::nullopt;
}

// Gear definition id to template path, filled by RegisterAll and read by TemplateOf. Being a local
// static, it exists from the first call on. Several RegisterAll calls add to the same map, and
// nothing here empties it.
std::map<std::string, std::string>& TemplatesByDefinition() {
  static std::map<std::string, std::string> templates;
  return templates;
}

}  // namespace

namespace BoardTemplates {

// An empty string means that no registered entry names this definition, so callers must test for
// it before using the path. The id is compared with case.
std::string TemplateOf(const std::string& definitionId) {
  auto it = TemplatesByDefinition().find(definitionId);
  return it == TemplatesByDefinition().end() ? std::string() : it->second;
}

// False means that the asset was missing or malformed and nothing from it was registered. True
// does not promise that every entry is there, since one with an unknown kind is logged and passed
// over while the rest go on.
bool RegisterAll(const std::string& resourcePath) {
  std::optional<std::string> text = engine::Resources::ReadText(resourcePath + ".json");
  // A missing asset is not logged here, unlike a malformed one; the caller learns of it from the
  // result.
  if (!text) return false;
  TemplateAsset asset;
  if (engine::json::ReadResult result = engine::json::PopulateFromText(*text, asset); !result) {
    engine::Log::Error("Board templates " + resourcePath + " are malformed: " + result.errors.front());
    return false;
  }
  for (const TemplateEntry& entry : asset.Templates) {
    auto builder = BuilderOf(entry.Kind);
    if (!builder) {
      engine::Log::Error("Board template " + entry.Path + " has an unknown kind: " + entry.Kind);
      continue;
    }
    engine::Prefab prefab;
    // "Board/Gears/Egg" gives "Egg". Without a slash find_last_of returns npos, and npos + 1 wraps
    // to 0, so the whole path is kept.
    prefab.name = entry.Path.substr(entry.Path.find_last_of('/') + 1);
    // The entry and the builder are captured by copy because the function outlives this call:
    // `asset` is gone once RegisterAll returns, while the prefab may be built much later.
    prefab.build = [entry, build = *builder](engine::GameObject& root) {
      // The board layer and the press circle go together; a piece that is not Pressable gets
      // neither from here and stays on its default layer.
      if (entry.Pressable) root.SetLayer(GearController::BoardLayer);
      build(root, entry);
      if (entry.Pressable) root.AddComponent<engine::CircleCollider2D>()->SetRadius(entry.ColliderRadius);
    };
    engine::Templates::Register(entry.Path, std::move(prefab));
    // When two entries name the same definition, the later one wins. Entries without an id, such
    // as pegs or buffs, can be reached by path alone.
    if (!entry.ScriptableGear.empty()) TemplatesByDefinition()[entry.ScriptableGear] = entry.Path;
  }
  return true;
}

}  // namespace BoardTemplates
