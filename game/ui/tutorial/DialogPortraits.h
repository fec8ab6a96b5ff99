#pragma once
// Where the tutorial dialog finds a character's portrait: the icon (a sprite
// name) of an item. The item service installs its lookup when it starts; until
// then no portrait can be found.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace DialogPortraits {

using Lookup = std::function<std::optional<std::string>(int32_t item)>;

void SetLookup(Lookup lookup);
// The icon of the item, or none when there is no lookup or no such item.
std::optional<std::string> IconOf(int32_t item);

}  // namespace DialogPortraits
