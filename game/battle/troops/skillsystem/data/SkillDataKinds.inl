// The "$type" names of the designer records and how each is read. Included
// once, by SkillDataLoader.cpp, inside its unnamed namespace.

// The stats a troop's stats module holds: a modifier on any other stat could never apply.
bool TroopsHoldStat(StatNames stat) {
  return stat == StatNames::DAMAGE || stat == StatNames::SPEED || stat == StatNames::CRIT_CHANCE ||
         stat == StatNames::CRIT_MULTIPLIER;
}

template <class T>
std::shared_ptr<const IActionData> ReadOperation(const Reader& r, const Json& in) {
  auto d = std::make_shared<OperationActionData<T>>();
  d->Operation = r.Enum(in, "Operation", Utility::Operator::ADDITION);
  d->ValueInput = r.Key<T>(in, "ValueInput", true);
  d->ModifierInput = r.Optional<T>(in, "ModifierInput");
  return d;
}

template <class T>
std::shared_ptr<const IActionData> ReadSetParameter(const Reader& r, const Json& in) {
  auto d = std::make_shared<SetGenericParameterData<T>>();
  d->_parameter = r.Key<T>(in, "Parameter", true);
  d->_value = r.Literal<T>(in, "Value", T{});
  d->_valueInput = r.Key<T>(in, "ValueInput");
  return d;
}

FaceForwardDirection ReadFace(const Reader& r, const Json& in, const std::string& field, FaceForwardDirection fallback) {
  const std::string name = r.Literal<std::string>(in, field, "");
  if (name.empty()) return fallback;
  if (name == "NONE") return FaceForwardDirection::NONE;
  if (name == "RIGHT") return FaceForwardDirection::RIGHT;
  if (name == "UP") return FaceForwardDirection::UP;
  r.Fail(field, "unknown value \"" + name + "\"");
}

// Launchers carry their projectile's settings inline, under "_projectileData".
LauncherPtr ReadLauncher(const Reader& r, const Json& in, const std::string& field) {
  const Json* value = r.Member(in, field);
  const Json* type = value ? r.Member(*value, "$type") : nullptr;
  const std::string kind = type && type->is_string() ? type->get<std::string>() : "";
  const Json empty = Json::object();
  const Json* settings = value ? r.Member(*value, "_projectileData") : nullptr;
  const Json& p = settings ? *settings : empty;
  if (kind == "SimpleProjectileLauncher") {
    auto d = std::make_shared<SimpleProjectileLauncher>();
    d->_projectileData.ShouldFaceDirection = r.Literal(p, "ShouldFaceDirection", false);
    d->_projectileData.FaceDirection = ReadFace(r, p, "FaceDirection", FaceForwardDirection::RIGHT);
    d->_projectileData.HitRadius = r.Literal(p, "HitRadius", d->_projectileData.HitRadius);
    d->_projectileData.Speed = r.Literal(p, "Speed", d->_projectileData.Speed);
    d->_projectileData.LifeTime = r.Literal(p, "LifeTime", d->_projectileData.LifeTime);
    d->_projectileData.DestroyDelay = r.Literal(p, "DestroyDelay", 0.0f);
    d->_hitLayer = r.Enum(*value, "_hitLayer", TroopSide::ENEMY);
    d->_directionInput = r.Optional<engine::Vector3>(*value, "_directionInput", engine::Vector3{1, 0, 0});
    d->_hitAmountInput = r.Optional<int32_t>(*value, "_hitAmountInput", 1);
    return d;
  }
  if (kind == "TargetedProjectileLauncher") {
    auto d = std::make_shared<TargetedProjectileLauncher>();
    const std::string movement = r.Literal<std::string>(p, "Movemement", "JUMP");
    if (movement != "JUMP" && movement != "MOVE") r.Fail("Movemement", "expected JUMP or MOVE");
    d->_projectileData.Movemement = movement == "MOVE" ? TargetedProjectileSO::MovementType::MOVE
                                                       : TargetedProjectileSO::MovementType::JUMP;
    d->_projectileData.JumpHeight = r.Literal(p, "JumpHeight", d->_projectileData.JumpHeight);
    d->_projectileData.IsSpeedBase = r.Literal(p, "IsSpeedBase", false);
    d->_projectileData.TweenMotionDuration = r.Literal(p, "TweenMotionDuration", 0.5f);
    d->_projectileData.ShouldFaceDirection = r.Literal(p, "ShouldFaceDirection", false);
    d->_projectileData.FaceDirection = ReadFace(r, p, "FaceDirection", FaceForwardDirection::RIGHT);
    d->_projectileData.RandomWiggleX = r.Literal(p, "RandomWiggleX", 0.0f);
    d->_projectileData.AdditionalYOffsetFromEnemy = r.Literal(p, "AdditionalYOffsetFromEnemy", 0.5f);
    d->Target = r.Key<TroopRef>(*value, "Target", true);
    return d;
  }
  r.Fail(field, "unknown launcher \"$type\" \"" + kind + "\"");
}

const std::map<std::string, Builder<IActionData>>& ActionKinds() {
  static const std::map<std::string, Builder<IActionData>> kinds{
      {"ConditionalActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<ConditionalActionData>();
         d->Condition = r.Condition(in, "Condition", true);
         d->ActionsOnTrue = r.Actions(in, "ActionsOnTrue");
         d->ActionsOnFalse = r.Actions(in, "ActionsOnFalse");
         return d;
       }},
      {"RepeatActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<RepeatActionData>();
         d->Actions = r.Actions(in, "Actions");
         d->RepeatCount = r.Optional<int32_t>(in, "RepeatCount");
         d->RepeatDelay = r.Optional<float>(in, "RepeatDelay");
         return d;
       }},
      {"WaitActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<WaitActionData>();
         d->Duration = r.Optional<float>(in, "Duration");
         return d;
       }},
      {"IntOperationData", &ReadOperation<int32_t>},
      {"FloatOperationData", &ReadOperation<float>},
      {"DoubleOperationData", &ReadOperation<double>},
      {"BoolOperationData", &ReadOperation<bool>},
      {"SetIntParameterData", &ReadSetParameter<int32_t>},
      {"SetFloatParameterData", &ReadSetParameter<float>},
      {"SetDoubleParameterData", &ReadSetParameter<double>},
      {"SetBoolParameterData", &ReadSetParameter<bool>},
      {"SetTargetPositionParameterData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<SetTargetPositionParameterData>();
         d->LocalOffset = r.Literal(in, "LocalOffset", engine::Vector3{});
         d->TargetInput = r.Target(in, "TargetInput");
         d->PositionOutput = r.Key<engine::Vector3>(in, "PositionOutput", true);
         return d;
       }},
      {"CopyTargetsData",
       [](const Reader& r, const Json& in) {
         return std::make_shared<CopyTargetsData>(r.Target(in, "TargetInput"), r.Target(in, "TargetOutput"));
       }},
      {"TargetingActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<TargetingActionData>();
         d->Targeting = r.Targeting(in, "Targeting", true);
         return d;
       }},
      {"SetStatModifierActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<SetStatModifierActionData>();
         d->Stat = r.Enum(in, "Stat", StatNames::DAMAGE);
         if (!TroopsHoldStat(d->Stat)) r.Fail("Stat", "no troop holds this stat");
         d->TargetInput = r.Target(in, "TargetInput");
         d->StatAmountInput = r.Optional<double>(in, "StatAmountInput");
         d->StatModifierTypeInput = r.Optional<StatModType>(in, "StatModifierTypeInput", StatModType::Flat);
         d->StatModifierOutput = r.Key<StatModifierRef>(in, "StatModifierOutput");
         return d;
       }},
      {"RemoveStatModifierActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<RemoveStatModifierActionData>();
         d->Stat = r.Enum(in, "Stat", StatNames::DAMAGE);
         if (!TroopsHoldStat(d->Stat)) r.Fail("Stat", "no troop holds this stat");
         d->TargetInput = r.Target(in, "TargetInput");
         d->StatModifierInput = r.Key<StatModifierRef>(in, "StatModifierInput", true);
         return d;
       }},
      {"SetMovementActionData",
       [](const Reader& r, const Json& in) {
         return std::make_shared<SetMovementActionData>(r.Literal(in, "BlockMovement", false));
       }},
      {"SetDirectionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<SetDirectionData>();
         d->Side = r.Enum(in, "Side", TroopSide::NONE);
         d->DirectionOutput = r.Key<engine::Vector3>(in, "DirectionOutput", true);
         return d;
       }},
      {"TeleportActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<TeleportActionData>();
         d->TargetInput = r.Target(in, "TargetInput");
         return d;
       }},
      {"InstantiateActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<InstantiateActionData>();
         d->Prefab = r.Literal<std::string>(in, "Prefab", "");
         if (d->Prefab.empty()) r.Fail("Prefab", "a template is needed");
         d->Lifetime = r.Literal(in, "Lifetime", 0.0f);
         d->PositionOffset = r.Literal(in, "PositionOffset", engine::Vector3{});
         d->RotationOffset = r.Literal(in, "RotationOffset", engine::Vector3{});
         d->TargetInput = r.Target(in, "TargetInput");
         d->GameObjectOutput = r.Key<engine::Ref<engine::GameObject>>(in, "GameObjectOutput");
         return d;
       }},
      {"DestroyActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<DestroyActionData>();
         d->Delay = r.Literal(in, "Delay", 0.0f);
         d->GameObjectInput = r.Key<engine::Ref<engine::GameObject>>(in, "GameObjectInput", true);
         return d;
       }},
      {"EnableGameObjectActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<EnableGameObjectActionData>();
         d->GameObjectID = r.Literal<std::string>(in, "GameObjectID", "");
         d->Enable = r.Literal(in, "Enable", false);
         return d;
       }},
      {"AudioActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<AudioActionData>();
         d->CanPlayBasicHit = r.Literal(in, "CanPlayBasicHit", true);
         d->HasCrit = r.Key<bool>(in, "HasCrit");
         return d;
       }},
      {"ExecuteActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<ExecuteActionData>();
         d->Target = r.Target(in, "Target");
         d->Threshold = r.Optional<float>(in, "Threshold");
         return d;
       }},
      {"AttackActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<AttackActionData>();
         d->ShouldAlwaysCrit = r.Literal(in, "ShouldAlwaysCrit", false);
         d->Audio = r.Enum(in, "Audio", AttackAudioType::EVERYTHING);
         d->TargetInput = r.Target(in, "TargetInput");
         d->DamageMultiplierInput = r.Key<float>(in, "DamageMultiplierInput");
         d->ApplyOnHit = r.Optional<bool>(in, "ApplyOnHit", true);
         return d;
       }},
      {"ApplyOnHitData",
       [](const Reader& r, const Json& in) { return std::make_shared<ApplyOnHitData>(r.Target(in, "TargetInput")); }},
      {"ModifyOnHitActionsData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<ModifyOnHitActionsData>();
         d->Operation = r.Enum(in, "Operation", ArrayOperation::ADD);
         d->TargetInput = r.Target(in, "TargetInput");
         if (const Json* actions = r.Member(in, "Actions"); actions && actions->is_object())
           d->Actions.parameter = r.Key<ActionDataListPtr>(*actions, "Parameter", true);
         else
           *d->Actions.value = r.Actions(in, "Actions");
         d->OutputActions = r.Key<ActionDataListPtr>(in, "OutputActions");
         return d;
       }},
      {"DOTActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<DOTActionData>();
         d->Id = r.Literal<std::string>(in, "Id", "");
         d->TargetInput = r.Target(in, "TargetInput");
         d->CanStack = r.Key<bool>(in, "CanStack");
         d->DamageMultiplierInput = r.Key<float>(in, "DamageMultiplierInput");
         d->TickRateInput = r.Key<float>(in, "TickRateInput");
         d->DurationInput = r.Key<float>(in, "DurationInput");
         return d;
       }},
      {"KnockbackActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<KnockbackActionData>();
         d->TargetInput = r.Target(in, "TargetInput");
         d->KnockbackForceInput = r.Optional<float>(in, "KnockbackForceInput");
         d->AllowKnockbackOnlyToSide = r.Literal(in, "AllowKnockbackOnlyToSide", false);
         d->KnockbackedTroopOutput = r.Key<TroopListPtr>(in, "KnockbackedTroopOutput");
         return d;
       }},
      {"AnimatedActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<AnimatedActionData>();
         d->WindUpDuration = r.Literal(in, "WindUpDuration", 0.0f);
         d->RecoveryDuration = r.Literal(in, "RecoveryDuration", 0.0f);
         d->AnimationTrigger = r.Literal<std::string>(in, "AnimationTrigger", "");
         d->Actions = r.Actions(in, "Actions");
         d->BlockMovement = r.Literal(in, "BlockMovement", false);
         return d;
       }},
      {"ProjectileActionData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<ProjectileActionData>();
         d->Targeting = r.Targeting(in, "Targeting");
         d->ProjectileLauncher = ReadLauncher(r, in, "ProjectileLauncher");
         d->Prefab = r.Literal<std::string>(in, "Prefab", "Skills/Projectiles/Projectile");
         d->NmyPrefab = r.Literal<std::string>(in, "NmyPrefab", "");
         d->IsSpawnPositionWorldSpace = r.Literal(in, "IsSpawnPositionWorldSpace", false);
         d->SpawnPosition = r.Optional<engine::Vector3>(in, "SpawnPosition");
         d->ActionsOnHit = r.Actions(in, "ActionsOnHit");
         d->ProjectileOutput = r.Key<engine::Ref<engine::GameObject>>(in, "ProjectileOutput");
         d->ProjectileHitPositionOutput = r.Key<engine::Vector3>(in, "ProjectileHitPositionOutput");
         d->TargetHitOutput = r.Key<TroopRef>(in, "TargetHitOutput");
         return d;
       }},
      {"GenericProjectileActionData",
       [](const Reader&, const Json&) { return std::make_shared<GenericProjectileActionData>(); }},
      {"AnimationSetTriggerActionData",
       [](const Reader& r, const Json& in) {
         return std::make_shared<AnimationSetTriggerActionData>(r.Literal<std::string>(in, "TriggerName", ""));
       }},
  };
  return kinds;
}

template <class Group>
std::shared_ptr<const IConditionData> ReadConditionGroup(const Reader& r, const Json& in) {
  auto d = std::make_shared<Group>();
  const Json* children = r.Member(in, "_conditions");
  if (children && !children->is_array()) r.Fail("_conditions", "expected a list of conditions");
  for (size_t i = 0; children && i < children->size(); ++i) {
    const Json slot{{"Slot", (*children)[i]}};
    d->_conditions.push_back(r.Condition(slot, "Slot", true));
  }
  return d;
}

template <class T>
std::shared_ptr<const IConditionData> ReadComparison(const Reader& r, const Json& in) {
  auto d = std::make_shared<ParameterComparisonData<T>>();
  d->ComparisonOperator = r.Enum(in, "ComparisonOperator", Utility::ComparisonOperator::NONE);
  d->Parameter = r.Key<T>(in, "Parameter", true);
  d->Value = r.Optional<T>(in, "Value");
  return d;
}

const std::map<std::string, Builder<IConditionData>>& ConditionKinds() {
  static const std::map<std::string, Builder<IConditionData>> kinds{
      {"AlwaysTrueData", [](const Reader&, const Json&) { return std::make_shared<AlwaysTrueData>(); }},
      {"AndGroupConditionData", &ReadConditionGroup<AndGroupConditionData>},
      {"OrGroupConditionData", &ReadConditionGroup<OrGroupConditionData>},
      {"HealthThresholdData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<HealthThresholdData>();
         d->Comparison = r.Enum(in, "Comparison", Utility::ComparisonOperator::NONE);
         d->Threshold = r.Key<float>(in, "Threshold");
         return d;
       }},
      {"StartingCooldownData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<StartingCooldownData>();
         d->StartingCooldown = r.Optional<float>(in, "StartingCooldown");
         return d;
       }},
      {"IsTargetEnemyInRangeData",
       [](const Reader&, const Json&) { return std::make_shared<IsTargetEnemyInRangeData>(); }},
      {"FloatParameterComparisonData", &ReadComparison<float>},
      {"DoubleParameterComparisonData", &ReadComparison<double>},
      {"IntParameterComparisonData", &ReadComparison<int32_t>},
      {"BoolParameterComparisonData", &ReadComparison<bool>},
  };
  return kinds;
}

template <class Group>
TargetingPtr ReadTargetingGroup(const Reader& r, const Json& in) {
  auto d = std::make_shared<Group>();
  const Json* children = r.Member(in, "_targetings");
  if (children && !children->is_array()) r.Fail("_targetings", "expected a list of targetings");
  for (size_t i = 0; children && i < children->size(); ++i) {
    const Json slot{{"Slot", (*children)[i]}};
    d->_targetings.push_back(r.Targeting(slot, "Slot", true));
  }
  return d;
}

template <class T>
std::shared_ptr<T> ReadSingleTroop(const Reader& r, const Json& in) {
  auto d = std::make_shared<T>();
  d->_sourceAlly = r.Literal(in, "_sourceAlly", false);
  d->_allowBehindTargeting = r.Literal(in, "_allowBehindTargeting", false);
  d->_maxRange = r.Optional<float>(in, "_maxRange");
  d->_targetOutput = r.Key<TroopRef>(in, "_targetOutput", true);
  if constexpr (std::is_base_of_v<FurthestTroop, T>) d->_minRange = r.Optional<float>(in, "_minRange");
  if constexpr (std::is_same_v<T, FurthestTroopInScreenSpace>) d->_offset = r.Literal(in, "_offset", 0.0f);
  return d;
}

const std::map<std::string, Builder<ITargeting>>& TargetingKinds() {
  static const std::map<std::string, Builder<ITargeting>> kinds{
      {"AndGroupTargeting", &ReadTargetingGroup<AndGroupTargeting>},
      {"OrGroupTargeting", &ReadTargetingGroup<OrGroupTargeting>},
      {"ClosestTroop", [](const Reader& r, const Json& in) { return ReadSingleTroop<ClosestTroop>(r, in); }},
      {"FirstInRange", [](const Reader& r, const Json& in) { return ReadSingleTroop<FirstInRange>(r, in); }},
      {"FurthestTroop", [](const Reader& r, const Json& in) { return ReadSingleTroop<FurthestTroop>(r, in); }},
      {"FurthestTroopInScreenSpace",
       [](const Reader& r, const Json& in) { return ReadSingleTroop<FurthestTroopInScreenSpace>(r, in); }},
      {"RandomTarget",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<RandomTarget>();
         d->_sourceAlly = r.Literal(in, "_sourceAlly", false);
         d->_targetOutput = r.Key<TroopRef>(in, "_targetOutput", true);
         return d;
       }},
      {"Self",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<Self>();
         d->_self = r.Key<TroopRef>(in, "_self", true);
         return d;
       }},
      {"NoTarget", [](const Reader&, const Json&) { return std::make_shared<NoTarget>(); }},
      {"BoundTargeting",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<BoundTargeting>();
         d->_side = r.Enum(in, "_side", TroopSide::NONE);
         d->_allyOffset = r.Literal(in, "_allyOffset", engine::Vector3{});
         d->_enemyOffset = r.Literal(in, "_enemyOffset", engine::Vector3{});
         d->_positionOutput = r.Key<engine::Vector3>(in, "_positionOutput", true);
         return d;
       }},
      {"AllTroopWithinRange",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<AllTroopWithinRange>();
         d->_targetsSide = r.Enum(in, "_targetsSide", TroopSide::NONE);
         d->_targetInput = r.Target(in, "_targetInput");
         if (r.Member(in, "_toIgnore")) d->_toIgnore = r.Target(in, "_toIgnore");
         d->_rangeInput = r.Optional<float>(in, "_rangeInput");
         d->_targetAmountInput = r.Key<int32_t>(in, "_targetAmountInput");
         d->_targetsOutput = r.Key<TroopListPtr>(in, "_targetsOutput", true);
         return d;
       }},
  };
  return kinds;
}

// A curve as its keyframes: [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...].
engine::AnimationCurve ReadCurve(const Reader& r, const Json& in, const std::string& field,
                                 engine::AnimationCurve fallback) {
  const Json* keys = r.Member(in, field);
  if (!keys) return fallback;
  if (!keys->is_array() || keys->empty()) r.Fail(field, "expected a list of keyframes");
  engine::AnimationCurve curve;
  for (const Json& key : *keys)
    curve.AddKey({r.Literal(key, "time", 0.0f), r.Literal(key, "value", 0.0f), r.Literal(key, "inTangent", 0.0f),
                  r.Literal(key, "outTangent", 0.0f)});
  return curve;
}

const std::map<std::string, Builder<IPathEvaluatorData>>& PathKinds() {
  static const std::map<std::string, Builder<IPathEvaluatorData>> kinds{
      {"LerpTrajectoryData", [](const Reader&, const Json&) { return std::make_shared<LerpTrajectoryData>(); }},
      {"JumpTrajectoryData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<JumpTrajectoryData>();
         d->_force = r.Literal(in, "_force", 0.0f);
         return d;
       }},
      {"ZigZagTrajectoryData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<ZigZagTrajectoryData>();
         d->_force = r.Literal(in, "_force", 0.0f);
         d->_yDisplacementCurve = ReadCurve(r, in, "_yDisplacementCurve", {});
         return d;
       }},
      {"BoomrangTrajectoryData", [](const Reader&, const Json&) { return std::make_shared<BoomrangTrajectoryData>(); }},
      {"RandomPathData",
       [](const Reader& r, const Json& in) {
         auto d = std::make_shared<RandomPathData>();
         const Json* list = r.Member(in, "_pathEvaluators");
         if (!list || !list->is_array() || list->empty()) r.Fail("_pathEvaluators", "expected a list of trajectories");
         for (size_t i = 0; i < list->size(); ++i)
           d->_pathEvaluators.push_back(Build<IPathEvaluatorData>(
               r, PathKinds(), &(*list)[i], "_pathEvaluators[" + std::to_string(i) + "]", "trajectory"));
         return d;
       }},
  };
  return kinds;
}
