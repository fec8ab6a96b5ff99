/*
 * Turns the JSON of skill data into the objects that the skill system runs on. ParameterRegistry
 * maps asset paths to shared key objects, and Reader pulls typed fields out of JSON and throws
 * SkillDataError with the place of a fault. Polymorphic records go through Build, which picks a
 * builder by "$type" and hands it the same Reader, so nested records report faults in the same
 * form. The functions of SkillDataLoader start the walk and turn a SkillDataError into an error
 * text and a reduced result. SkillSystemData::Get reads its own asset once, outside Reader, and
 * falls back to a built-in key when that fails.
 */
#include "game/battle/troops/skillsystem/data/SkillDataLoader.h"

#include <functional>
#include <map>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/battle/troops/skillsystem/SkillSystemData.h"
#include "game/battle/troops/skillsystem/actions/AttackActions.h"
#include "game/battle/troops/skillsystem/actions/FlowActions.h"
#include "game/battle/troops/skillsystem/actions/TroopActions.h"
#include "game/battle/troops/skillsystem/projectiles/ProjectileActions.h"

using engine::json::Json;

namespace ParameterRegistry {
namespace {
// One factory per value type, all with the same signature, so that plain function pointers can
// fill the table below.
template <class T>
std::unique_ptr<AParameter> Make(const std::string& path) {
  return std::make_unique<AGenericParameter<T>>(path);
}
// Maps the "$type" of a parameter asset to its factory. A parameter kind without a row here cannot
// be loaded.
const std::map<std::string, std::unique_ptr<AParameter> (*)(const std::string&)>& Kinds() {
  static const std::map<std::string, std::unique_ptr<AParameter> (*)(const std::string&)> kinds{
      {"BoolParameter", &Make<bool>},
      {"IntParameter", &Make<int32_t>},
      {"FloatParameter", &Make<float>},
      {"DoubleParameter", &Make<double>},
      {"Vector3Parameter", &Make<engine::Vector3>},
      {"GameObjectParameter", &Make<engine::Ref<engine::GameObject>>},
      {"TroopParameter", &Make<TroopRef>},
      {"TroopListParameter", &Make<TroopListPtr>},
      {"StatModTypeParameter", &Make<StatModType>},
      {"StatModifierParameter", &Make<StatModifierRef>},
      {"ActionListParameter", &Make<ActionDataListPtr>},
  };
  return kinds;
}
}  // namespace

// The same path gives the same object each time, which lets the address serve as the key. Entries
// are not erased, so returned references stay valid. A failed load throws before anything is
// stored, so the next call for that path tries again.
const AParameter& Get(const std::string& path) {
  // Authored content for the whole process, like the troop library: looked up by path, never walked.
  static std::map<std::string, std::unique_ptr<AParameter>> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) return *it->second;
  auto text = engine::Resources::ReadText(path + ".json");
  if (!text) throw SkillDataError("no parameter asset " + path);
  auto json = engine::json::Parse(*text);
  // Broken JSON, a non-object and a missing "$type" all end as a null type here, and a "$type"
  // that is not text finds no kind. They share the one error below.
  const Json* type = json && json->is_object() && json->contains("$type") ? &(*json)["$type"] : nullptr;
  auto kind = type && type->is_string() ? Kinds().find(type->get<std::string>()) : Kinds().end();
  if (kind == Kinds().end()) throw SkillDataError("the parameter asset " + path + " names no parameter kind");
  return *loaded.emplace(path, kind->second(path)).first->second;
}
}  // namespace ParameterRegistry

// The lambda runs on the first call and its result is kept, so a refused asset is logged once and
// not read again.
const SkillSystemData& SkillSystemData::Get() {
  static const SkillSystemData data = [] {
    SkillSystemData d;
    const std::string path = "Skills/SkillSystemData";
    try {
      auto text = engine::Resources::ReadText(path + ".json");
      auto json = text ? engine::json::Parse(*text) : std::nullopt;
      if (!json || !json->contains("OnHitTargets") || !(*json)["OnHitTargets"].is_string())
        throw SkillDataError("unreadable " + path);
      // A key of another kind turns into null here and is refused below with its own message.
      d.OnHitTargets = dynamic_cast<const TroopListParameter*>(
          &ParameterRegistry::Get((*json)["OnHitTargets"].get<std::string>()));
      if (!d.OnHitTargets) throw SkillDataError(path + ": OnHitTargets is not a troop list key");
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("The skill system data is refused: ") + e.what());
      // The fallback key has the right type, so OnHitTargets is not null even after a refusal. It
      // is static because the returned data keeps its address.
      static const TroopListParameter standIn(path + "/OnHitTargets");
      d.OnHitTargets = &standIn;
    }
    return d;
  }();
  return data;
}

namespace {

// Walks one definition's records and names where a fault stands.
class Reader {
 public:
  // The asset name stays fixed for the reader's life, while the skill name changes as the walk
  // moves on.
  explicit Reader(std::string asset) : asset_(std::move(asset)) {}

  // Builds texts such as "A, skill [Dash], field Cooldown: expected a number", and leaves out the
  // skill part while no skill is set. Being noreturn, it lets functions that return a value end
  // with a call to it.
  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw SkillDataError(asset_ + (skill_.empty() ? "" : ", skill [" + skill_ + "]") + ", field " + field + ": " +
                         what);
  }
  void SetSkill(std::string name) { skill_ = std::move(name); }

  // A JSON null counts as absent, and so does any field of a value that is not an object. The
  // pointer leads into the caller's JSON and is valid only as long as that is.
  const Json* Member(const Json& in, const std::string& field) const {
    return in.is_object() && in.contains(field) && !in[field].is_null() ? &in[field] : nullptr;
  }

  // An absent optional key gives null, but a key that is present must be right. The parameter's
  // type has to match T exactly: an IntParameter asset in a float field is refused, not converted.
  template <class T>
  const AGenericParameter<T>* Key(const Json& in, const std::string& field, bool required = false) const {
    const Json* value = Member(in, field);
    if (!value) {
      if (required) Fail(field, "an output or input key is needed");
      return nullptr;
    }
    if (!value->is_string()) Fail(field, "expected a parameter path");
    try {
      auto* key = dynamic_cast<const AGenericParameter<T>*>(&ParameterRegistry::Get(value->get<std::string>()));
      if (!key) Fail(field, "the parameter " + value->get<std::string>() + " holds another type");
      return key;
    } catch (const SkillDataError& e) {
      // The registry knows only the path, so its error is thrown again with the asset, skill and
      // field added.
      Fail(field, e.what());
    }
  }
  // For places where a parameter of whatever type will do. The key is required here, unlike in
  // Key.
  const AParameter* AnyKey(const Json& in, const std::string& field) const {
    const Json* value = Member(in, field);
    if (!value || !value->is_string()) Fail(field, "expected a parameter path");
    try {
      return &ParameterRegistry::Get(value->get<std::string>());
    } catch (const SkillDataError& e) {
      Fail(field, e.what());
    }
  }

  // The fallback stands in for an absent field only. A field of the wrong type is refused, so a
  // typing mistake in the data does not quietly become the default.
  template <class T>
  T Literal(const Json& in, const std::string& field, T fallback) const {
    const Json* value = Member(in, field);
    if (!value) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
      if (!value->is_boolean()) Fail(field, "expected true or false");
      return value->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!value->is_string()) Fail(field, "expected a text");
      return value->get<std::string>();
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
      // The third number may be left out: [3, 4] reads as (3, 4, 0).
      if (!value->is_array() || value->size() < 2 || value->size() > 3) Fail(field, "expected [x, y] or [x, y, z]");
      for (const Json& c : *value)
        if (!c.is_number()) Fail(field, "expected numbers");
      return {(*value)[0].get<float>(), (*value)[1].get<float>(), value->size() > 2 ? (*value)[2].get<float>() : 0.0f};
    } else {
      if (!value->is_number()) Fail(field, "expected a number");
      return value->get<T>();
    }
  }

  // A literal, or {"Parameter": path} for a key.
  template <class T>
  OptionalParameter<T> Optional(const Json& in, const std::string& field, T fallback = T{}) const {
    // Starts from the fallback, then takes one of two forms: 2.5 sets the literal value, while an
    // object such as {"Parameter": "Skills/Parameters/ShurikenCooldown"} sets the key and switches
    // useParameter on. With a key, the literal keeps the fallback.
    OptionalParameter<T> optional(fallback);
    const Json* value = Member(in, field);
    if (value && value->is_object()) {
      optional.parameter = Key<T>(*value, "Parameter", true);
      optional.useParameter = true;
    } else if constexpr (std::is_enum_v<T>) {
      if (value) optional.value = Enum<T>(in, field, fallback);
    } else {
      optional.value = Literal<T>(in, field, fallback);
    }
    return optional;
  }

  // Defined after the enum tables, which it searches.
  template <class E>
  E Enum(const Json& in, const std::string& field, E fallback) const;

  // {"Troop": path}, {"TroopList": path} or {"Position": path}.
  TargetParameter Target(const Json& in, const std::string& field, bool required = true) const {
    // If a record holds several of the three members, the first in this order wins: Troop,
    // TroopList, Position. An optional target that is absent comes back default-built.
    const Json* value = Member(in, field);
    if (!value) {
      if (required) Fail(field, "a target is needed");
      return {};
    }
    if (value->contains("Troop")) return TargetParameter(Key<TroopRef>(*value, "Troop", true));
    if (value->contains("TroopList")) return TargetParameter(Key<TroopListPtr>(*value, "TroopList", true));
    if (value->contains("Position")) return TargetParameter(Key<engine::Vector3>(*value, "Position", true));
    Fail(field, "expected Troop, TroopList or Position");
  }

  ActionDataPtr Action(const Json& in, const std::string& field) const;
  // An absent field is an empty list. A single action must still be written as a list of one, and
  // the order in the data is kept.
  ActionDataList Actions(const Json& in, const std::string& field) const {
    ActionDataList list;
    const Json* value = Member(in, field);
    if (!value) return list;
    if (!value->is_array()) Fail(field, "expected a list of actions");
    for (size_t i = 0; i < value->size(); ++i) list.push_back(Action(*value, field, i));
    return list;
  }
  ActionDataPtr Action(const Json& list, const std::string& field, size_t i) const;
  ConditionDataPtr Condition(const Json& in, const std::string& field, bool required = false) const;
  TargetingPtr Targeting(const Json& in, const std::string& field, bool required = false) const;

 private:
  std::string asset_;
  std::string skill_;
};

// Left without a general definition, so reading an enum that has no table fails to compile.
template <class E>
struct EnumTable;
// Variadic because the rows contain commas, which would otherwise split them into separate macro
// arguments.
#define BRASSMOOR_ENUM_TABLE(E, ...)                                                  \
  template <>                                                                         \
  struct EnumTable<E> {                                                               \
    static const std::vector<std::pair<std::string, E>>& Values() {                   \
      static const std::vector<std::pair<std::string, E>> values{__VA_ARGS__};        \
      return values;                                                                  \
    }                                                                                 \
  };
// The texts are the spellings that data files must use, so renaming one breaks the assets that
// contain it. A new enumerator can be read only once it has a row.
BRASSMOOR_ENUM_TABLE(StatNames, {"POWER", StatNames::POWER}, {"DAMAGE", StatNames::DAMAGE},
                     {"HEALING", StatNames::HEALING}, {"HEALTH", StatNames::HEALTH},
                     {"CRIT_CHANCE", StatNames::CRIT_CHANCE}, {"CRIT_MULTIPLIER", StatNames::CRIT_MULTIPLIER},
                     {"SPAWN_RATE", StatNames::SPAWN_RATE}, {"COOLDOWN", StatNames::COOLDOWN},
                     {"SPEED", StatNames::SPEED})
BRASSMOOR_ENUM_TABLE(StatModType, {"Flat", StatModType::Flat}, {"PercentAdd", StatModType::PercentAdd},
                     {"PercentMult", StatModType::PercentMult})
BRASSMOOR_ENUM_TABLE(TroopSide, {"NONE", TroopSide::NONE}, {"ALLY", TroopSide::ALLY}, {"ENEMY", TroopSide::ENEMY},
                     {"BOTH", TroopSide::BOTH})
BRASSMOOR_ENUM_TABLE(Utility::ComparisonOperator, {"NONE", Utility::ComparisonOperator::NONE},
                     {"EQUAL", Utility::ComparisonOperator::EQUAL}, {"SUPERIOR", Utility::ComparisonOperator::SUPERIOR},
                     {"SUPERIOR_OR_EQUAL", Utility::ComparisonOperator::SUPERIOR_OR_EQUAL},
                     {"INFERIOR", Utility::ComparisonOperator::INFERIOR},
                     {"INFERIOR_OR_EQUAL", Utility::ComparisonOperator::INFERIOR_OR_EQUAL},
                     {"NOT_EQUAL", Utility::ComparisonOperator::NOT_EQUAL})
BRASSMOOR_ENUM_TABLE(Utility::Operator, {"ADDITION", Utility::Operator::ADDITION},
                     {"SUBSTRACTION", Utility::Operator::SUBSTRACTION}, {"DIVISION", Utility::Operator::DIVISION},
                     {"MULTIPLICATION", Utility::Operator::MULTIPLICATION}, {"MODULO", Utility::Operator::MODULO},
                     {"SET", Utility::Operator::SET},
                     {"SET_WHEN_NOT_INITIALIZED", Utility::Operator::SET_WHEN_NOT_INITIALIZED})
BRASSMOOR_ENUM_TABLE(AttackAudioType, {"NONE", AttackAudioType::NONE}, {"BASIC", AttackAudioType::BASIC},
                     {"CRIT", AttackAudioType::CRIT}, {"EVERYTHING", AttackAudioType::EVERYTHING})
BRASSMOOR_ENUM_TABLE(ArrayOperation, {"ADD", ArrayOperation::ADD}, {"REMOVE", ArrayOperation::REMOVE})
#undef BRASSMOOR_ENUM_TABLE

template <class E>
E Reader::Enum(const Json& in, const std::string& field, E fallback) const {
  const Json* value = Member(in, field);
  if (!value) return fallback;
  if (!value->is_string()) Fail(field, "expected a name");
  // The match is exact, including case: "Flat" is found, "flat" is refused as unknown.
  for (const auto& [name, e] : EnumTable<E>::Values())
    if (name == value->get<std::string>()) return e;
  Fail(field, "unknown value \"" + value->get<std::string>() + "\"");
}

// A builder gets the reader for nested fields and errors, and the whole record, "$type" included.
template <class Base>
using Builder = std::function<std::shared_ptr<const Base>(const Reader&, const Json&)>;

// Shared by actions, conditions, targetings and trajectories. The text in `what` serves only the
// messages.
template <class Base>
std::shared_ptr<const Base> Build(const Reader& reader, const std::map<std::string, Builder<Base>>& kinds,
                                  const Json* value, const std::string& field, const char* what) {
  // A null pointer is allowed as input and means that the field was absent or null. It is refused
  // here, so callers with an optional field must return before calling.
  if (!value || !value->is_object()) reader.Fail(field, std::string("an empty ") + what + " slot");
  const Json* type = reader.Member(*value, "$type");
  auto kind = type && type->is_string() ? kinds.find(type->get<std::string>()) : kinds.end();
  if (kind == kinds.end())
    reader.Fail(field, std::string("unknown ") + what + " \"$type\" " + (type ? type->dump() : std::string("(none)")));
  return kind->second(reader, *value);
}

#include "game/battle/troops/skillsystem/data/SkillDataKinds.inl"

// The index becomes part of the field name, so a fault in the third entry of Actions is reported
// as Actions[2].
ActionDataPtr Reader::Action(const Json& list, const std::string& field, size_t i) const {
  return Build<IActionData>(*this, ActionKinds(), &list[i], field + "[" + std::to_string(i) + "]", "action");
}
// An absent optional condition gives null, which users of the data must expect. An absent required
// one goes on to Build, which refuses it as an empty slot.
ConditionDataPtr Reader::Condition(const Json& in, const std::string& field, bool required) const {
  const Json* value = Member(in, field);
  if (!value && !required) return nullptr;
  return Build<IConditionData>(*this, ConditionKinds(), value, field, "condition");
}
// Follows the same rule as Condition: null when absent and optional, refused when absent and
// required.
TargetingPtr Reader::Targeting(const Json& in, const std::string& field, bool required) const {
  const Json* value = Member(in, field);
  if (!value && !required) return nullptr;
  return Build<ITargeting>(*this, TargetingKinds(), value, field, "targeting");
}

// The index counts from zero and only names a skill that has no Name of its own, so the first such
// skill is "Skill 0".
SkillDataPtr ReadSkill(Reader& reader, const Json& in, size_t index) {
  auto skill = std::make_shared<SkillData>();
  skill->Name = reader.Literal<std::string>(in, "Name", "Skill " + std::to_string(index));
  // Set before the other fields are read, so that their faults carry the skill's name.
  reader.SetSkill(skill->Name);
  skill->Cooldown = reader.Key<float>(in, "Cooldown");
  if (const Json* config = reader.Member(in, "ConfigParameters")) {
    if (!config->is_object()) reader.Fail("ConfigParameters", "expected an object of balancing keys");
    for (auto it = config->begin(); it != config->end(); ++it) {
      // AnyKey looks a value up by field name, so each entry is wrapped in an object with one
      // member.
      const Json entry{{"Key", it.value()}};
      skill->ConfigParameters.emplace_back(it.key(), reader.AnyKey(entry, "Key"));
    }
  }
  skill->Condition = reader.Condition(in, "Condition");
  skill->Targeting = reader.Targeting(in, "Targeting");
  skill->Actions = reader.Actions(in, "Actions");
  // Later faults of the same definition must not be blamed on this skill. A fault inside the skill
  // skips this line, but then the whole walk ends.
  reader.SetSkill({});
  return skill;
}

// A generic projectile's preset. Its ease must reach 1: the projectile ends
// only when its eased progress does, so one that never did would fly for ever.
std::shared_ptr<const ProjectilePresetSO> ReadPreset(const Reader& r, const Json& in) {
  // Starts from a default preset. Without PathEvaluatorData or Ease in the asset, the preset keeps
  // what it was built with.
  auto preset = std::make_shared<ProjectilePresetSO>();
  if (r.Member(in, "PathEvaluatorData"))
    preset->PathEvaluatorData =
        Build<IPathEvaluatorData>(r, PathKinds(), r.Member(in, "PathEvaluatorData"), "PathEvaluatorData", "trajectory");
  preset->Ease = ReadCurve(r, in, "Ease", preset->Ease);
  // Looks at the last key only: a curve that ends at 0.9 is refused even if it passed 1 earlier.
  if (preset->Ease.Keys().back().value < 1) r.Fail("Ease", "the curve must end at 1 or more");
  // LifeTime, HitAmount and HitRadius accept a literal or a parameter key. The delay,
  // HitOnComplete and ClearHitListAt take literals only.
  preset->LifeTime = r.Optional<float>(in, "LifeTime", 1.0f);
  preset->DestroyDelay = r.Literal(in, "DestroyDelay", 0.0f);
  preset->HitOnComplete = r.Literal(in, "HitOnComplete", true);
  preset->HitAmount = r.Optional<int32_t>(in, "HitAmount", 1);
  preset->HitRadius = r.Optional<float>(in, "HitRadius", 1.0f);
  preset->ClearHitListAt = r.Literal(in, "ClearHitListAt", 0.0f);
  preset->FaceDirection = ReadFace(r, in, "FaceDirection", FaceForwardDirection::NONE);
  return preset;
}

}  // namespace

namespace SkillDataLoader {

// The caller may pass a null `error` when only the result matters. Text that does not parse takes
// the same path as a refused field.
std::shared_ptr<const ProjectilePresetSO> ReadProjectilePreset(std::string_view text, const std::string& asset,
                                                               std::string* error) {
  auto json = engine::json::Parse(text);
  try {
    if (!json || !json->is_object()) throw SkillDataError(asset + ": not a JSON object");
    return ReadPreset(Reader(asset), *json);
  } catch (const SkillDataError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

TroopAIModuleData ReadAIModule(const Json& aiModule, const std::string& asset, std::string* error) {
  TroopAIModuleData data;
  Reader reader(asset);
  // Read before the try block and without a refusal: a Width that is not a number leaves the
  // default in place, and a good one survives faults in the skills.
  if (const Json* width = reader.Member(aiModule, "Width"); width && width->is_number()) data.Width = width->get<float>();
  try {
    data.StopMovementCondition = reader.Condition(aiModule, "StopMovementCondition");
    if (const Json* skills = reader.Member(aiModule, "Skills")) {
      if (!skills->is_array()) reader.Fail("Skills", "expected a list of skills");
      for (size_t i = 0; i < skills->size(); ++i) data.Skills.push_back(ReadSkill(reader, (*skills)[i], i));
    }
  } catch (const SkillDataError& e) {
    if (error) *error = e.what();
    // Builds a new result instead of returning `data`, which may already hold some skills. If the
    // third of five is faulty, the first two are dropped with it.
    return {data.Width, nullptr, {}};
  }
  return data;
}

TroopAIModuleData ReadAIModuleOfDefinition(std::string_view definitionText, const std::string& asset,
                                           std::string* error) {
  auto json = engine::json::Parse(definitionText);
  // A definition without an AIModule is not an error: it gets default settings, and `error` is
  // left untouched. Text that is not a JSON object ends the same way.
  if (!json || !json->is_object() || !json->contains("AIModule")) return {};
  return ReadAIModule((*json)["AIModule"], asset, error);
}

}  // namespace SkillDataLoader
