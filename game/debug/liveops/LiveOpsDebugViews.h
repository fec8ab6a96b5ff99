#pragma once
// The rows of the live-ops tester screen: a foldable label with the rows
// under it, key-value and key-input rows, the shop's product rows, and one
// entry view per shown offer, campaign or shop section. Built only with the
// debug tools.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/liveops/features/Feature.h"
#include "game/liveops/sdk/ShopCatalogue.h"

class Campaign;
class TimeConditions;

namespace Orvane::Live::Debugger {

// The head row of an entry: its name, a copy of its data, and a fold over
// the rows shown under it.
class Label : public engine::Behaviour {
 public:
  enum class OfferType { OFFER = 0, TWOPO = 1, NPO = 2, SPIN = 3 };

  // Set by the template.
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Transform> _arrow;
  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<engine::Image> _offerIcon;
  std::array<std::string, 4> _sprites;  // by offer type

  std::vector<engine::Ref<engine::GameObject>> itemsInContent;

  // Starts closed; the button copies `data` and says so.
  void Init(const std::string& name, const std::string& data);
  void Open(bool open);
  void SetOfferIcon(OfferType type);
  bool IsOpen() const { return _open; }
  const std::string& Name() const { return _name; }

 private:
  std::string _name;
  std::string _data;
  bool _open = false;
  engine::Subscription _copy;
  engine::Subscription _fold;
};

class DebuggerKeyValuePair : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _key;
  engine::Ref<engine::Text> _value;

  void Set(const std::string& key, const std::string& value);
};

// A value a tester may change: `onEdited` gets the text when editing ends.
class DebuggerKeyInputPair : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _key;
  engine::Ref<engine::InputField> _input;

  void Set(const std::string& key, const std::string& value, std::function<void(const std::string&)> onEdited);

 private:
  engine::Subscription _edited;
};

class ShopProductLabel : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _text;
};

// One product of a shop section: a foldable list of its fields and rewards.
class ShopProductDebug : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Prefab _productLabel;
  engine::Prefab _keyValue;
  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<engine::Transform> _arrow;

  void Fill(const Product& product);
  const std::vector<engine::Ref<engine::GameObject>>& Rows() const { return _rows; }

 private:
  std::vector<engine::Ref<engine::GameObject>> _rows;
  engine::Subscription _fold;
};

// The templates every entry view builds with.
struct EntryTemplates {
  engine::Prefab label;
  engine::Prefab keyValue;
  engine::Prefab keyInput;
};

// One shown entry: its label and the rows made under the same parent.
class OrvaneLiveDebugUI {
 public:
  OrvaneLiveDebugUI(const EntryTemplates& templates, engine::Transform* rootObject)
      : templates(templates), rootObject(rootObject) {}
  virtual ~OrvaneLiveDebugUI() = default;
  OrvaneLiveDebugUI(const OrvaneLiveDebugUI&) = delete;
  OrvaneLiveDebugUI& operator=(const OrvaneLiveDebugUI&) = delete;

  virtual void Init();
  // Destroys the label and every row made.
  void Destroy();

  EntryTemplates templates;
  engine::Ref<engine::Transform> rootObject;
  engine::Ref<Label> label;
  std::vector<engine::Ref<engine::GameObject>> pairs;

 protected:
  void AddValue(const std::string& key, const std::string& value);
  void AddInput(const std::string& key, const std::string& value, std::function<void(const std::string&)> onEdited);
  // A row made under the parent outside `pairs` (a product, a nested entry's label) joins the label's content.
  void AddToContent(engine::GameObject* row);
};

// An offer: its fields, and its time window as rows a tester edits in memory.
class OffersDebugUI : public OrvaneLiveDebugUI {
 public:
  OffersDebugUI(const EntryTemplates& templates, engine::Transform* rootObject, IFeature* feature)
      : OrvaneLiveDebugUI(templates, rootObject), feature(feature) {}
  void Init() override;

  IFeature* feature;
  TimeConditions* timeCondition = nullptr;

 protected:
  void AddTimeRows();
};

class NpoOffersDebugUI : public OffersDebugUI {
 public:
  using OffersDebugUI::OffersDebugUI;
  void Init() override;
};

class WheelOfferDebugUI : public OffersDebugUI {
 public:
  using OffersDebugUI::OffersDebugUI;
  void Init() override;
};

// The view of a feature by its kind.
std::unique_ptr<OffersDebugUI> MakeOfferEntry(const EntryTemplates& templates, engine::Transform* parent,
                                              IFeature* feature);

// A campaign: its fields, its cached cool-down and its cached offers.
class CampaignDebugUI : public OrvaneLiveDebugUI {
 public:
  CampaignDebugUI(const EntryTemplates& templates, engine::Transform* rootObject, Campaign& campaign)
      : OrvaneLiveDebugUI(templates, rootObject), campaign(campaign) {}
  void Init() override;

  Campaign& campaign;
  std::vector<std::unique_ptr<OffersDebugUI>> offers;

 private:
  // Features built from the cached records, owned by the view.
  std::vector<std::unique_ptr<IFeature>> _cachedFeatures;
};

// A shop section: its fields and one product view per product.
class ShopDebugUI : public OrvaneLiveDebugUI {
 public:
  ShopDebugUI(const EntryTemplates& templates, engine::Transform* rootObject, const ShopSections& section,
              int32_t position, engine::Prefab productTemplate)
      : OrvaneLiveDebugUI(templates, rootObject),
        section(section),
        position(position),
        productTemplate(std::move(productTemplate)) {}
  void Init() override;

  const ShopSections& section;
  int32_t position;
  engine::Prefab productTemplate;
};

// Rows' texts the screen shares.
namespace Texts {
std::string Join(const std::vector<std::string>& parts, const char* separator);
// "Sunday,Monday": names of the days; parsing fails on any part that names none.
std::string Days(const std::vector<engine::DayOfWeek>& days);
bool ParseDays(const std::string& text, std::vector<engine::DayOfWeek>& out);
// "[-][d.]hh:mm[:ss]".
bool ParseTimeSpan(const std::string& text, engine::TimeSpan& out);
}  // namespace Texts

}  // namespace Orvane::Live::Debugger
