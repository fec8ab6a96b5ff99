#pragma once
// What the item catalogue needs of the code above it, registered with it
// before any catalogue is read or made: the kinds of definition its asset
// holds, under their "$type" names (currencies, gears, chests and drop
// tables), and the parts each catalogue owns (its claim path and its pooled
// reward views). The game registers them at start, as does any other reader
// of the catalogue; registering again changes nothing.
namespace ItemCatalogueSetup {
void Register();
}  // namespace ItemCatalogueSetup
