#pragma once
// What a banner's roll gives: one section per drop category with its share
// of the roll ("Common (65.96%)"), and under it every gear or GXP card of the
// category with its own share of the whole roll, to five decimals.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/ui/screens/Popup.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
class BannerSO;
class RaritySO;

class SummonCategoryHeader final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _titleText;  // set by the template

  void Initialize(const std::string& title, float dropRate);
  void Initialize(const RaritySO& rarity, float dropRate);
};

class DropRatesPopup final : public Popup {
 public:
  // Set by the template; a cell's text is its share.
  engine::Prefab _headerPrefab;
  engine::Prefab _cellPrefab;
  engine::Ref<engine::Transform> _dropViewRoot;
  engine::Ref<engine::Button> _closeButton;

  void Initialize(const BannerSO& banner);
  // The texts in order: a section's header, then its cells.
  std::vector<std::string> Lines() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription _close;
};
