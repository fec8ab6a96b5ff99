#pragma once
// The kinds of definition the item catalogue holds, under the "$type" names
// its asset gives them: currencies, gears, chests and drop tables. The
// catalogue reads only the kinds registered before it reads, and it stands
// below most of them, so whoever reads it registers them first (the game does
// at start). Registering again changes nothing.
namespace ItemKinds {
void Register();
}  // namespace ItemKinds
