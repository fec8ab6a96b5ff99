#pragma once
// Class names for logs and keys: `TypeName<Items::CurrencyService>()` is
// "CurrencyService", the unqualified name the game's saved keys and remote
// configuration use.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// The unqualified class name of a run-time type ("CurrencyService").
std::string UnqualifiedTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = UnqualifiedTypeName(typeid(T));
  return name;
}

}  // namespace engine
