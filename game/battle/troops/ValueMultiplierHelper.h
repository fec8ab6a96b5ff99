#pragma once
// Factors that independent sources put on one value of a unit (movement speed,
// animation speed, reflection share, attack pace), each with an optional
// expiry on the game clock, combined by product, maximum or minimum. The
// combined value is reported on every change, also when it stays the same.
//
// A source is any object's address; a tag string stands for one shared source
// (GetOrCreateTag), so one kind of effect from several casters keeps one entry.
// An engine object is told by its instance id too: a timed factor may outlive
// its source (a slow its ground effect left), and a later object the
// allocator puts at the same address is another source.
// Entries are kept in insertion order: a product of three or more floats
// depends on its order, and the battle must come out the same every run.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"

class ValueMultiplierHelper {
 public:
  enum class EvaluationType { Multiplicative = 0, Max = 1, Min = 2 };
  enum class OverwriteInstructions {
    DoNotOverwrite = 0,
    OverwriteIfHigherMultiplier = 1,
    OverwriteIfLowerMultiplier = 2,
    OverwriteIfLongerTimer = 3,
    AlwaysOverwrite = 4,
  };
  static constexpr float Forever = std::numeric_limits<float>::infinity();

  struct Source {
    template <class T>
    Source(const T* object) : address(object) {  // NOLINT: an object's address stands for it
      if constexpr (std::is_base_of_v<engine::Object, T>) instanceId = object ? object->GetInstanceID() : 0;
    }
    bool operator==(const Source&) const = default;
    const void* address;
    int32_t instanceId = 0;  // 0: not an engine object
  };

  explicit ValueMultiplierHelper(EvaluationType type);
  ~ValueMultiplierHelper();
  ValueMultiplierHelper(const ValueMultiplierHelper&) = delete;
  ValueMultiplierHelper& operator=(const ValueMultiplierHelper&) = delete;

  engine::Event<float> OnMultiplierChanged;
  float Multiplier() const { return _multiplier; }

  // The source object that stands for `tag`; equal strings give the same object.
  const void* GetOrCreateTag(const std::string& tag);
  // Returns the entry's expiry call (inactive for an unlimited entry), or the
  // existing entry's when the rule refuses the replacement.
  engine::Tween AddMultiplier(Source source, float multiplier, OverwriteInstructions rule,
                              float duration = Forever);
  void RemoveMultiplier(Source source);
  bool HasTag(Source source) const;
  bool HasTagNamed(const std::string& tag) const;
  size_t Count() const { return _multipliers.size(); }

 private:
  struct Entry {
    Source source;
    float multiplier;
    engine::Tween expiry;
  };
  Entry* Find(Source source);
  const void* FindTag(const std::string& tag) const;
  void Evaluate();

  EvaluationType _evaluationType;
  float _multiplier = 1;
  std::vector<Entry> _multipliers;
  std::vector<std::unique_ptr<std::string>> _tags;  // stable addresses
  // Expiry calls check this before touching a destroyed helper.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
