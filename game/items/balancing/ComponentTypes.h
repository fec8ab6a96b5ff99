#pragma once
// The table of balancing component types: the "$type" name each is written
// under and a dense index per type, which numbers the columns of every
// `EntityDataProvider`. A document's "$type" is the qualified name, a comma
// and the name of the module that wrote it ("Gameplay._Data.GearComponent,
// Brassmoor"); the module part is ignored, so documents written elsewhere read.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/json/Json.h"
#include "game/items/balancing/BalancingComponents.h"

namespace ComponentTypes {

// Reads one component from its JSON object; null (with `error` set) when a
// member is of the wrong kind or a figure the game divides by is zero.
using Reader = std::unique_ptr<IDataComponent> (*)(const engine::json::Json& in, std::string& error);

struct ComponentType {
  std::string name;  // qualified, without the module
  std::type_index type;
  Reader read;
};

// The module our own documents name.
inline constexpr std::string_view kModule = "Brassmoor";

// Null for a name no component type has.
const ComponentType* Find(std::string_view typeName);
// The table's entry of a column index.
const ComponentType& At(int32_t index);
int32_t Count();
int32_t IndexOf(const std::type_info& type);

// The column of T; -1 when T is no balancing component.
template <class T>
int32_t IndexOf() {
  static const int32_t index = IndexOf(typeid(T));
  return index;
}

}  // namespace ComponentTypes
