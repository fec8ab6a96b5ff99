/*
 * Demangles a run-time type's name and cuts it down to the class name with its template arguments.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string UnqualifiedTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, hence std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 ? demangled.get() : type.name();
  // Drop the namespaces of the outermost name, leaving template arguments whole.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // For A::B<C::D> start becomes 3 and the inner :: at depth 1 is skipped, giving B<C::D>.
    if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace engine
