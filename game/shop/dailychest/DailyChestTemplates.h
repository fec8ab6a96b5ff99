#pragma once
// The daily chest's strip on the pre-game screen, registered at its slot.
namespace DailyChestTemplates {
void RegisterAll();
}  // namespace DailyChestTemplates
