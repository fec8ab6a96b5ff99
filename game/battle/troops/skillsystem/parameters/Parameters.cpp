/*
 * Stores skill parameters as key and value pairs, compared by key address, and turns a target's
 * key into troops, a list or a position. Writes replace or append one pair, and reads copy the
 * value out or build a default. A copied list or modifier is still the container's own object, so
 * changing it changes what later reads of that key return. The target methods check the kind
 * before they switch on it, which leaves exactly one kind for each default branch.
 */
#include "game/battle/troops/skillsystem/parameters/Parameters.h"

#include "game/battle/troops/TroopController.h"

// Lists and modifiers are built anew on each call, so a caller that fills one does not alter
// another key's default. A number outside the enum, such as 12, passes the switch and throws.
ParameterValue DefaultValueOf(ParameterType type) {
  switch (type) {
    case ParameterType::Bool: return false;
    case ParameterType::Int: return int32_t{0};
    case ParameterType::Float: return 0.0f;
    case ParameterType::Double: return 0.0;
    case ParameterType::Vector3: return engine::Vector3{};
    case ParameterType::GameObject: return engine::Ref<engine::GameObject>{};
    case ParameterType::Troop: return TroopRef{};
    case ParameterType::TroopList: return std::make_shared<TroopList>();
    case ParameterType::StatModType: return StatModType{};
    case ParameterType::StatModifier: return std::make_shared<StatModifier>();
    case ParameterType::ActionList: return std::make_shared<ActionDataList>();
  }
  throw engine::ArgumentOutOfRange("type");
}

const AParameter* ParametersContainer::Checked(const AParameter* key) {
  if (!key) throw engine::ArgumentNullException("A parameter key cannot be null");
  return key;
}

// The pointer aims into the vector, so an append or erase can invalidate it. Callers copy the
// value before the container changes.
const ParameterValue* ParametersContainer::Find(const AParameter* key) const {
  for (const auto& [k, v] : _parameters)
    if (k == key) return &v;
  return nullptr;
}

void ParametersContainer::SetParameter(const AParameter* key, ParameterValue value) {
  Checked(key);
  for (auto& [k, v] : _parameters)
    if (k == key) {
      // Overwriting in place keeps one pair per key, which lets Find and RemoveParameter stop at
      // the first match.
      v = std::move(value);
      return;
    }
  _parameters.emplace_back(key, std::move(value));
}

ParameterValue ParametersContainer::GetParameter(const AParameter* key) const {
  const ParameterValue* stored = Find(Checked(key));
  // The stored value is returned as it is: neither this read nor SetParameter compares its type
  // with the key's. A mismatch shows up in the typed read, as InvalidCast.
  return stored ? *stored : DefaultValueOf(key->Type());
}

bool ParametersContainer::RemoveParameter(const AParameter* key) {
  Checked(key);
  for (auto it = _parameters.begin(); it != _parameters.end(); ++it)
    if (it->first == key) {
      _parameters.erase(it);
      return true;
    }
  return false;
}

namespace {
void CheckType(TargetParameter::TargetType type) {
  if (static_cast<int32_t>(type) < 0 || static_cast<int32_t>(type) > 2)
    throw engine::ArgumentOutOfRange("_targetType");
}
}  // namespace

TroopListPtr TargetParameter::GetTargets(const ParametersContainer& parameters) const {
  CheckType(_targetType);
  switch (_targetType) {
    case TargetType::TROOP: return std::make_shared<TroopList>(TroopList{parameters.GetParameter(_troop)});
    // An unset key gives a new empty list that is not stored, so entries added to it are lost.
    case TargetType::TROOP_LIST: return parameters.GetParameter(_troopList);
    default: throw engine::InvalidOperation("Impossible to get a troop from a position parameter");
  }
}

engine::Vector3 TargetParameter::GetTargetPosition(const ParametersContainer& parameters) const {
  CheckType(_targetType);
  switch (_targetType) {
    case TargetType::TROOP: {
      TroopController* troop = parameters.GetParameter(_troop).Get();
      // An unset key and a destroyed troop both end here, as both read as a null handle.
      if (!troop) throw engine::NullReference("The target parameter " + _troop->Path() + " holds no troop");
      return troop->Position();
    }
    case TargetType::POSITION: return parameters.GetParameter(_position);
    default: throw engine::InvalidOperation("Impossible to get a position from a troop list parameter");
  }
}

const AParameter* TargetParameter::GetUsedParameter() const {
  CheckType(_targetType);
  switch (_targetType) {
    case TargetType::TROOP: return _troop;
    case TargetType::TROOP_LIST: return _troopList;
    default: return _position;
  }
}

ParameterValue TargetParameter::GetValueFor(const TargetParameter& other, const ParametersContainer& parameters) const {
  CheckType(other._targetType);
  switch (other._targetType) {
    case TargetType::TROOP: {
      TroopListPtr targets = GetTargets(parameters);
      // A list key that was never set reads as an empty list and so throws here too.
      if (targets->empty()) throw engine::ArgumentOutOfRange("Index was out of range: the target list is empty");
      return targets->front();
    }
    case TargetType::TROOP_LIST: return GetTargets(parameters);
    default: return GetTargetPosition(parameters);
  }
}

// The raw pointers let a walk go on while the list changes, but they do not notice a troop
// destroyed after the copy was made.
std::vector<TroopController*> Snapshot(const TroopList& list) {
  std::vector<TroopController*> live;
  live.reserve(list.size());
  for (const TroopRef& troop : list)
    if (TroopController* t = troop.Get()) live.push_back(t);
  return live;
}
