/*
 * Copies dialog options by their concrete kind and registers those kinds by name for JSON.
 */
#include "game/ui/tutorial/DialogOptions.h"

namespace DialogOptions {

// The base has no clone method, so each kind is tried in turn; a new kind needs a branch here, or
// its copy is null, which Dialog::Set skips.
std::shared_ptr<IDialogOption> Copy(const IDialogOption& option) {
  if (auto* side = dynamic_cast<const SideOption*>(&option)) return std::make_shared<SideOption>(*side);
  if (auto* height = dynamic_cast<const HeightPosition*>(&option)) return std::make_shared<HeightPosition>(*height);
  if (auto* button = dynamic_cast<const ButtonOption*>(&option)) return std::make_shared<ButtonOption>(*button);
  if (auto* background = dynamic_cast<const BackgroundOption*>(&option))
    return std::make_shared<BackgroundOption>(*background);
  return nullptr;
}

void RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<IDialogOption>::Register<SideOption>("SideOption");
  Polymorphic<IDialogOption>::Register<HeightPosition>("HeightPosition");
  Polymorphic<IDialogOption>::Register<ButtonOption>("ButtonOption");
  Polymorphic<IDialogOption>::Register<BackgroundOption>("BackgroundOption");
}

}  // namespace DialogOptions
