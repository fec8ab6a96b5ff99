/*
 * Runs small tutorial steps that do their work at once and then, as a rule, yield one frame.
 * Values travel between steps over the tutorial system's data stack, so script order matters:
 * AddTransformToStack has to run before SetPositionFromStack, and SetMigrationValueInStack before
 * SetDeckGearRankAndLevelFromStack, with the pushed and popped types matching. Objects named by
 * target id are looked up at run time and skipped quietly if absent, whereas the steps that read
 * or write the player's records throw when those are missing. RegisterTypes ties the step names to
 * the classes.
 */
#include "game/tutorial/steps/DataStackSteps.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/SaveGameService.h"
#include "game/meta/patches/Converter600.h"
#include "game/meta/patches/PatchService.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/Rarity.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/tutorial/steps/StepGears.h"

namespace {

// Gives null when there is no registry, so callers have one null check for both a missing registry
// and an unresolved id.
engine::GameObject* Target(const std::string& id) {
  auto* registry = TutorialTargetRegistry::Instance();
  return registry ? registry->GetTarget(id) : nullptr;
}

}  // namespace

engine::Task<> AddTransformToStack::Execute(TutorialSystem& system) {
  engine::Transform* transform = _transformSelector ? _transformSelector->GetTransform() : nullptr;
  // Pushes even when there is no selector or it finds nothing: the empty handle keeps the stack
  // balanced for the step that pops it.
  system.PushData(engine::Ref<engine::Transform>(transform));
  co_await engine::NextFrame();
}

engine::Task<> SetPositionFromStack::Execute(TutorialSystem& system) {
  // The pop comes before any check, so the value is used up even when the target turns out to be
  // missing.
  auto from = system.PopData<engine::Ref<engine::Transform>>();
  if (!from) co_return;
  if (engine::GameObject* moved = Target(_transform)) {
    // Local mode copies the source's local coordinates unchanged. They are relative to each
    // object's own parent, so the two objects coincide only if their parents' frames do; World
    // mode has no such condition.
    if (_worldspace == Worldspace::Local)
      moved->GetTransform().SetLocalPosition(from->LocalPosition());
    else
      moved->GetTransform().SetPosition(from->Position());
  }
  co_await engine::NextFrame();
}

engine::Task<> SetMigrationTutorial::Execute(TutorialSystem&) {
  auto* saves = BaseGameContext::Get<SaveGameService>();
  // Thrown before anything is written, so a failed step leaves the flag as it was.
  if (!saves) throw engine::InvalidOperation("SetMigrationTutorial needs the SaveGameService");
  saves->Records().MigrationHelperSave.InMigrationTutorial = _value;
  saves->SaveLocalData();
  co_await engine::NextFrame();
}

engine::Task<> SetMigrationValueInStack::Execute(TutorialSystem& system) {
  const GameParams* params = CairnManager::Find<GameParams>();
  const GameVariables* variables = CairnManager::Find<GameVariables>();
  auto* patches = BaseGameContext::Get<PatchService>();
  if (!params || !variables || !patches)
    throw engine::InvalidOperation("SetMigrationValueInStack needs the player's records and the conversion table");
  // The sums are formed in 64 bits and clamped afterwards, because adding 1 to a stored INT32_MAX
  // would overflow a 32-bit int. 2147483647 + 0 + 1 gives 2147483648, which is held at 2147483647.
  auto counted = [](int64_t sum) { return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)); };
  // Both lookup keys are one above the stored counts: SceneOn 2 with OverScene 1 asks for 4, and
  // Level 4 asks for 5.
  const Converter600 row(patches->ConversionTable(), counted(int64_t{params->SceneOn} + params->OverScene + 1),
                         counted(int64_t{variables->Level} + 1));
  // A 0 in the row becomes 1 and a 3 stays 3. The amounts below skip this on purpose of meaning:
  // an amount of 0 is a valid value.
  auto rank = [](int32_t value) { return std::max(value, 1); };
  system.PushData(MigrationValues{
      .CommonRank = rank(row.CommonRank), .CommonLevel = rank(row.CommonLevel),
      .UncommonRank = rank(row.UncommonRank), .UncommonLevel = rank(row.UncommonLevel),
      .RareRank = rank(row.RareRank), .RareLevel = rank(row.RareLevel),
      .EpicRank = rank(row.EpicRank), .EpicLevel = rank(row.EpicLevel),
      .LegendaryRank = rank(row.LegendaryRank), .LegendaryLevel = rank(row.LegendaryLevel),
      .CommonAmount = row.CommonAmount, .UncommonAmount = row.UncommonAmount, .RareAmount = row.RareAmount,
      .EpicAmount = row.EpicAmount, .LegendaryAmount = row.LegendaryAmount});
  co_await engine::NextFrame();
}

engine::Task<> SetDeckGearRankAndLevelFromStack::Execute(TutorialSystem& system) {
  GearService* gears = &StepGears::Require("SetDeckGearRankAndLevelFromStack");
  auto chosen = MigrationDeckCurator().GetGears(8);
  const MigrationValues values = system.PopData<MigrationValues>();
  // Indexed by the rarity's Order(), so the entries must stay in the sequence 0 common to 4
  // legendary.
  const std::pair<int32_t, int32_t> byRarity[] = {{values.CommonRank, values.CommonLevel},
                                                  {values.UncommonRank, values.UncommonLevel},
                                                  {values.RareRank, values.RareLevel},
                                                  {values.EpicRank, values.EpicLevel},
                                                  {values.LegendaryRank, values.LegendaryLevel}};
  for (const auto& gear : chosen) {
    // A gear without a rarity gets -1 and is skipped along with orders above 4, which keeps the
    // array index in range.
    int32_t order = gear->Rarity() ? gear->Rarity()->Order() : -1;
    if (order < 0 || order > 4) continue;
    auto [rank, level] = byRarity[order];
    // A migration gives what an older version had earned; a gear the player
    // has since upgraded further keeps its own rank and level.
    if (gear->Rank() > rank || (gear->Rank() == rank && gear->Level() >= level)) continue;
    // Rank is compared first and level only breaks a tie. With a target of rank 3, level 5, a gear
    // at 3/5 or 4/1 is left alone, while one at 3/4 or 2/9 is set to 3/5.
    gears->UpgradeSystem().SetGearRankAndLevel(gear, rank, level);
  }
  co_await engine::NextFrame();
}

engine::Task<> Log::Execute(TutorialSystem&) {
  switch (_logType) {
    case LogType::Info:
      engine::Log::Info(_message);
      break;
    case LogType::Warning:
      engine::Log::Warning(_message);
      break;
    case LogType::Error:
      engine::Log::Error(_message);
      break;
    default:
      // Reached only by a number outside the three enumerators, which an int32_t enum can hold.
      throw engine::ArgumentOutOfRange("logType");
  }
  co_await engine::NextFrame();
}

engine::Task<> SetText::Execute(TutorialSystem&) {
  engine::GameObject* object = Target(_textComponent);
  // A missing object or an object without a Text component changes nothing. Any type other than
  // Plain treats _text as a localization key.
  if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr)
    text->SetText(_textType == TextType::Plain ? _text : Orvane::Distribution::Localization::GetTranslation(_text));
  co_await engine::NextFrame();
}

namespace DataStackSteps {

void RegisterTypes() {
  using engine::json::Polymorphic;
  // The selectors are registered here too, because AddTransformToStack owns one through the
  // ITransformSelector interface. The strings below are separate from the C++ identifiers, so
  // renaming a class does not rename its registered step.
  TutorialSelectors::RegisterTypes();
  Polymorphic<ATutorialStep>::Register<AddTransformToStack>("AddTransformToStack");
  Polymorphic<ATutorialStep>::Register<SetPositionFromStack>("SetPositionFromStack");
  Polymorphic<ATutorialStep>::Register<SetMigrationTutorial>("SetMigrationTutorial");
  Polymorphic<ATutorialStep>::Register<SetMigrationValueInStack>("SetMigrationValueInStack");
  Polymorphic<ATutorialStep>::Register<SetDeckGearRankAndLevelFromStack>("SetDeckGearRankAndLevelFromStack");
  Polymorphic<ATutorialStep>::Register<Log>("Log");
  Polymorphic<ATutorialStep>::Register<SetText>("SetText");
}

}  // namespace DataStackSteps
