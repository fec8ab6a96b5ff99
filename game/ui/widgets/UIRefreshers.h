#pragma once
// The refreshers a UI state is made of, one per kind of target. Variables are
// shared assets held by handle.
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Translator.h"
#include "game/ui/widgets/IUIRefresher.h"
#include "game/ui/widgets/ScriptableVariables.h"

class UISpriteRefresher
    : public UIRefresherBase<engine::Ref<engine::Image>, std::shared_ptr<const SpriteScriptableVariable>> {
 public:
  using UIRefresherBase::UIRefresherBase;
  void Refresh() override;
};

class UIImageColorRefresher
    : public UIRefresherBase<engine::Ref<engine::Image>, std::shared_ptr<const ColorScriptableVariable>> {
 public:
  using UIRefresherBase::UIRefresherBase;
  void Refresh() override;
};

class UIImageMaterialRefresher
    : public UIRefresherBase<engine::Ref<engine::Image>, std::shared_ptr<const MaterialScriptableVariable>> {
 public:
  using UIRefresherBase::UIRefresherBase;
  void Refresh() override;
};

class UITextColorRefresher
    : public UIRefresherBase<engine::Ref<engine::Text>, std::shared_ptr<const ColorScriptableVariable>> {
 public:
  using UIRefresherBase::UIRefresherBase;
  void Refresh() override;
};

// Gives a translator a new key and translates it again in the current language.
class UILocalizationRefresher : public UIRefresherBase<engine::Ref<Orvane::Distribution::Translator>,
                                                       std::shared_ptr<const StringScriptableVariable>> {
 public:
  using UIRefresherBase::UIRefresherBase;
  void Refresh() override;
};

// Activates or deactivates a scene object; the wanted activation is stored in
// the refresher itself.
class UIObjectActivationRefresher : public UIRefresherBase<engine::Ref<engine::GameObject>, bool> {
 public:
  using UIRefresherBase::UIRefresherBase;
  void Refresh() override;
};
