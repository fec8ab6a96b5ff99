#pragma once
// The sample shop screen over the live-ops shop catalogue: one section view
// per catalogue section, opened and closed by showing its root.
#include <memory>
#include <string>
#include <vector>

#include "game/liveops/sample/ShopSectionUI.h"

class GameShopUI : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Transform> _sectionsContainer;
  engine::Prefab _shopSectionUIPrefab;
  engine::Ref<engine::Text> _shopNameTxt;
  engine::Ref<engine::GameObject> _loadingScreen;
  engine::Ref<engine::GameObject> _shopGO;
  engine::Ref<engine::Button> _closeBtn;
  engine::Ref<engine::RectTransform> _scrollViewRect;
  std::shared_ptr<const SpriteDictionarySO> _spriteDictionary;

  // Builds the sections of the live-ops client's catalogue.
  virtual void Init();
  // Records where it was opened from, then shows the shop.
  virtual void OpenShop(const std::string& sourceId, const std::string& sourceName);
  void CloseShop();
  void ShowLoadingScreen();
  void HideLoadingScreen(bool success);
  const std::vector<engine::Ref<CatalogueSectionUI>>& Sections() const { return _sections; }

 protected:
  void Start() override;

 private:
  GameShop* _gameShop = nullptr;
  std::vector<engine::Ref<CatalogueSectionUI>> _sections;
  engine::Subscription _initialized, _close;
};
