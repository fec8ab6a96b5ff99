#pragma once
// Small shared data assets holding one authored value, so that one colour,
// sprite or key changes for every element that uses it. Elements share a
// variable by handle (std::shared_ptr).
#include <utility>

template <class T>
class ScriptableVariable {
 public:
  ScriptableVariable() = default;
  explicit ScriptableVariable(T value) : _value(std::move(value)) {}
  virtual ~ScriptableVariable() = default;

  const T& Value() const { return _value; }

 protected:
  T _value{};
};
