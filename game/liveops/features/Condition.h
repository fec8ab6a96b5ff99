#pragma once
// A condition decides whether a feature, a campaign or a shop entry may be
// used now. It keeps its counters and dates in the preferences under keys
// made of its holder's kind, a fixed word and the holder's id, so they
// outlive the process and every configuration that keeps the id; each change
// is flushed soon, or a crash would forget a showing or a purchase.
#include <cstdint>
#include <string>

class IFeature;

enum class ConditionFlags : int32_t {
  None = 0,
  Frequency = 2,
  Purchase = 4,
  Time = 8,
  Custom = 16,
  Spin = 32,
  NonConsumable = 64,
};
constexpr ConditionFlags operator|(ConditionFlags a, ConditionFlags b) {
  return static_cast<ConditionFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// True when every bit of `flag` is in `flags` (so always for None).
constexpr bool Within(ConditionFlags flag, ConditionFlags flags) {
  return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

enum class EntityType : int32_t { Unknown = -1, Feature = 0, Campaign = 1, ShopEntry = 2 };

// In the offers' namespace: the battle's skills have a condition interface of
// the same name, and two classes of one name in one program are one class to
// the linker (the wrong destructor runs).
namespace Offers {

class ICondition {
 public:
  virtual ~ICondition() = default;
  virtual const std::string& Prefix() const = 0;
  virtual ::EntityType EntityType() const = 0;
  virtual const std::string& ErrorMessage() const = 0;
  virtual bool CanUse() = 0;
  // Builds the keys of `id` and loads what they hold.
  virtual void LinkToId(const std::string& id) = 0;
  // Back to the first state; stored values cleared or zeroed.
  virtual void Reset() = 0;
  virtual void OnStatusChanged(const std::string& status, IFeature* feature) = 0;
};

}  // namespace Offers

class BaseCondition : public Offers::ICondition {
 public:
  explicit BaseCondition(::EntityType entityType);
  const std::string& Prefix() const override { return _prefix; }
  ::EntityType EntityType() const override { return _entityType; }
  const std::string& ErrorMessage() const override { return _errorMessage; }

 protected:
  // Flushes the preferences soon after a stored change.
  static void Stored();

  std::string _prefix;  // "Feature.", "Campaign." or empty
  ::EntityType _entityType;
  std::string _errorMessage;
};
