#pragma once
// A value that is costly to compute: computed on the first read through the
// getter given at construction and kept until `Invalidate`. A value type: a
// copy carries its own cache, so owners read it through the field that holds it.
#include <functional>
#include <utility>

#include "engine/core/Exceptions.h"

namespace Utility {

template <class T>
class CachedValue {
 public:
  // Without a getter every read gives the default of T and nothing is cached.
  CachedValue() = default;
  explicit CachedValue(std::function<T()> getter) : _getter(std::move(getter)) {
    if (!_getter) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'getter')");
  }

  // A getter that throws leaves the value uncached; the next read tries again.
  const T& Value() {
    if (!_isCached && _getter) {
      _value = _getter();
      _isCached = true;
    }
    return _value;
  }
  bool IsValid() const { return _isCached; }
  // The stored value stays but is no longer returned.
  void Invalidate() { _isCached = false; }

 private:
  T _value{};
  bool _isCached = false;
  std::function<T()> _getter;
};

}  // namespace Utility
