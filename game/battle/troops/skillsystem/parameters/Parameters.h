#pragma once
// The typed blackboard of data-driven skills. A key (`AParameter`) is a
// designer asset loaded once per resource path, so the loaded object is the
// key and keys compare by identity. A troop's AI module owns one container
// shared by all its skills; a key that holds nothing reads as its type's
// default and a read never stores anything.
//
// Troops and scene objects are held as handles: a destroyed troop reads as
// none. Lists are shared objects (a TROOP_LIST target hands out the stored
// list itself), so whoever walks one walks a copy when the walk may change it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/stats/Stat.h"

class TroopController;
struct IActionData;

using TroopRef = engine::Ref<TroopController>;
using TroopList = std::vector<TroopRef>;
using TroopListPtr = std::shared_ptr<TroopList>;
using ActionDataPtr = std::shared_ptr<const IActionData>;
using ActionDataList = std::vector<ActionDataPtr>;
using ActionDataListPtr = std::shared_ptr<ActionDataList>;
using StatModifierRef = std::shared_ptr<StatModifier>;

// What a key stands for, in the order of the value alternatives below.
enum class ParameterType : int32_t {
  Bool = 1,
  Int,
  Float,
  Double,
  Vector3,
  GameObject,
  Troop,
  TroopList,
  StatModType,
  StatModifier,
  ActionList,
};

using ParameterValue =
    std::variant<std::monostate, bool, int32_t, float, double, engine::Vector3, engine::Ref<engine::GameObject>,
                 TroopRef, TroopListPtr, StatModType, StatModifierRef, ActionDataListPtr>;

class AParameter {
 public:
  AParameter(ParameterType type, std::string path) : type_(type), path_(std::move(path)) {}
  virtual ~AParameter() = default;
  AParameter(const AParameter&) = delete;
  AParameter& operator=(const AParameter&) = delete;
  ParameterType Type() const { return type_; }
  // The resource path it was loaded from (for messages).
  const std::string& Path() const { return path_; }

 private:
  ParameterType type_;
  std::string path_;
};

template <class T>
struct ParameterTraits;
#define BRASSMOOR_PARAMETER_TRAIT(T, K)                   \
  template <>                                             \
  struct ParameterTraits<T> {                             \
    static constexpr ParameterType type = ParameterType::K; \
  };
BRASSMOOR_PARAMETER_TRAIT(bool, Bool)
BRASSMOOR_PARAMETER_TRAIT(int32_t, Int)
BRASSMOOR_PARAMETER_TRAIT(float, Float)
BRASSMOOR_PARAMETER_TRAIT(double, Double)
BRASSMOOR_PARAMETER_TRAIT(engine::Vector3, Vector3)
BRASSMOOR_PARAMETER_TRAIT(engine::Ref<engine::GameObject>, GameObject)
BRASSMOOR_PARAMETER_TRAIT(TroopRef, Troop)
BRASSMOOR_PARAMETER_TRAIT(TroopListPtr, TroopList)
BRASSMOOR_PARAMETER_TRAIT(StatModType, StatModType)
BRASSMOOR_PARAMETER_TRAIT(StatModifierRef, StatModifier)
BRASSMOOR_PARAMETER_TRAIT(ActionDataListPtr, ActionList)
#undef BRASSMOOR_PARAMETER_TRAIT

template <class T>
class AGenericParameter final : public AParameter {
 public:
  explicit AGenericParameter(std::string path = {}) : AParameter(ParameterTraits<T>::type, std::move(path)) {}
};

using BoolParameter = AGenericParameter<bool>;
using IntParameter = AGenericParameter<int32_t>;
using FloatParameter = AGenericParameter<float>;
using DoubleParameter = AGenericParameter<double>;
using Vector3Parameter = AGenericParameter<engine::Vector3>;
using GameObjectParameter = AGenericParameter<engine::Ref<engine::GameObject>>;
using TroopParameter = AGenericParameter<TroopRef>;
using TroopListParameter = AGenericParameter<TroopListPtr>;
using StatModTypeParameter = AGenericParameter<StatModType>;
using StatModifierParameter = AGenericParameter<StatModifierRef>;
using ActionListParameter = AGenericParameter<ActionDataListPtr>;

// A fresh default of the key's type: false, 0, the zero vector, a new empty
// list, a new modifier with its default fields, or none.
ParameterValue DefaultValueOf(ParameterType type);

class ParametersContainer {
 public:
  ParametersContainer() = default;
  // Holds the same pairs; the values (lists, modifiers) are shared, not copied.
  ParametersContainer(const ParametersContainer&) = default;
  ParametersContainer& operator=(const ParametersContainer&) = default;

  // Every operation throws ArgumentException for a null key.
  void SetParameter(const AParameter* key, ParameterValue value);
  ParameterValue GetParameter(const AParameter* key) const;
  // T's default when missing; InvalidCast when the key holds another type.
  template <class T>
  T GetParameter(const AGenericParameter<T>* key) const {
    const ParameterValue* stored = Find(Checked(key));
    if (!stored) return std::get<T>(DefaultValueOf(ParameterTraits<T>::type));
    if (const T* value = std::get_if<T>(stored)) return *value;
    throw engine::InvalidCast("The parameter " + key->Path() + " holds a value of another type");
  }
  template <class T>
  bool TryGetParameter(const AGenericParameter<T>* key, T& out) const {
    if (!Find(Checked(key))) {
      out = T{};
      return false;
    }
    out = GetParameter(key);
    return true;
  }
  bool IsParameterSet(const AParameter* key) const { return Find(Checked(key)) != nullptr; }
  bool RemoveParameter(const AParameter* key);
  size_t Count() const { return _parameters.size(); }

 private:
  static const AParameter* Checked(const AParameter* key);
  const ParameterValue* Find(const AParameter* key) const;
  // In the order keys were first set: few keys per troop, walked linearly.
  std::vector<std::pair<const AParameter*, ParameterValue>> _parameters;
};

// A designer field given as a literal or, when `useParameter`, as a key.
template <class T>
struct OptionalParameter {
  const AGenericParameter<T>* parameter = nullptr;
  T value{};
  bool useParameter = false;

  OptionalParameter() = default;
  OptionalParameter(T literal) : value(std::move(literal)) {}  // NOLINT: a literal converts implicitly
  T GetValue(const ParametersContainer& parameters) const {
    return useParameter ? parameters.GetParameter(parameter) : value;
  }
};
using OptionalBoolParameter = OptionalParameter<bool>;
using OptionalIntParameter = OptionalParameter<int32_t>;
using OptionalFloatParameter = OptionalParameter<float>;
using OptionalDoubleParameter = OptionalParameter<double>;
using OptionalVector3Parameter = OptionalParameter<engine::Vector3>;
using OptionalStatModTypeParameter = OptionalParameter<StatModType>;

// A list given as a literal or as a key; the key wins whenever it is set. The
// literal is the record's own list, shared by every caller.
struct OptionalActionListParameter {
  const ActionListParameter* parameter = nullptr;
  ActionDataListPtr value = std::make_shared<ActionDataList>();
  ActionDataListPtr GetValue(const ParametersContainer& parameters) const {
    return parameter ? parameters.GetParameter(parameter) : value;
  }
};

// Whom or where an action works on: one key, by kind.
class TargetParameter {
 public:
  enum class TargetType : int32_t { TROOP = 0, TROOP_LIST = 1, POSITION = 2 };

  TargetParameter() = default;
  explicit TargetParameter(const TroopParameter* troop) : _targetType(TargetType::TROOP), _troop(troop) {}
  explicit TargetParameter(const TroopListParameter* list) : _targetType(TargetType::TROOP_LIST), _troopList(list) {}
  explicit TargetParameter(const Vector3Parameter* position) : _targetType(TargetType::POSITION), _position(position) {}

  TargetType Type() const { return _targetType; }
  bool IsNotNull() const { return GetUsedParameter() != nullptr; }
  // TROOP: a new one-entry list (the entry may be none); TROOP_LIST: the stored
  // list itself; POSITION: NotSupported.
  TroopListPtr GetTargets(const ParametersContainer& parameters) const;
  // TROOP: the troop's position (InvalidOperation without one); POSITION: the
  // stored vector; TROOP_LIST: NotSupported.
  engine::Vector3 GetTargetPosition(const ParametersContainer& parameters) const;
  const AParameter* GetUsedParameter() const;
  // The value shaped for `other`'s kind (its first troop, the list, or the position).
  ParameterValue GetValueFor(const TargetParameter& other, const ParametersContainer& parameters) const;

  TargetType _targetType = TargetType::TROOP;
  const TroopParameter* _troop = nullptr;
  const TroopListParameter* _troopList = nullptr;
  const Vector3Parameter* _position = nullptr;
};

// The live troops of a list, in order: destroyed handles drop out.
std::vector<TroopController*> Snapshot(const TroopList& list);
