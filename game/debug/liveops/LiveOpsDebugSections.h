#pragma once
// The sections of the live-ops tester screen: the offers (active and invalid,
// fifty a page, and one button per trigger), the campaigns and the shop
// catalogue, each filled once from the client's state when the screen first
// shows. Built only with the debug tools.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/debug/liveops/LiveOpsDebugViews.h"

class FeatureClient;
class ShopManager;

namespace Orvane::Live::Debugger {

// A fold over a section's part: its toggle opens or closes every entry's label.
class SubHeader : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _count;
  engine::Ref<engine::Transform> _arrow;
  engine::Ref<engine::Toggle> _toggle;
  EntryTemplates _templates;

  std::vector<std::unique_ptr<OrvaneLiveDebugUI>> LiveDebugUis;

  void Awake() override;
  void SetCount(size_t count);

 private:
  engine::Subscription _fold;
};

class OrvaneLivePaginationDebugger;

// Features, fifty a page.
class OffersSubHeader : public SubHeader {
 public:
  static constexpr int32_t FeaturesPerPage = 50;

  // Set by the template.
  engine::Prefab _pagination;

  void Init(std::vector<IFeature*> features, engine::Transform* content);
  // Replaces the shown entries by those of page `index`.
  void ShowPage(int32_t index);
  size_t FeatureCount() const { return _features.size(); }
  OrvaneLivePaginationDebugger* Paginator() const { return _paginator.Get(); }

 private:
  std::vector<IFeature*> _features;
  engine::Ref<engine::Transform> _content;
  engine::Ref<OrvaneLivePaginationDebugger> _paginator;
};

using CampaignSubHeader = SubHeader;

class ShopSubheader : public SubHeader {
 public:
  // Set by the template.
  engine::Prefab _product;
};

// Next, previous and one bullet per page; hidden when one page holds every feature.
class OrvaneLivePaginationDebugger : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _next;
  engine::Ref<engine::Button> _previous;
  engine::Ref<engine::Transform> _bullets;
  engine::Color _selected{1, 1, 1};
  engine::Color _unselected{0.4f, 0.4f, 0.4f};
  engine::Prefab _bullet;

  void Init(OffersSubHeader& subHeader);
  void Next();
  void Previous();

  int32_t CurrentPageIndex = 0;
  const std::vector<engine::Ref<engine::Image>>& Bullets() const { return _bulletImages; }

 private:
  void Show();

  engine::Ref<OffersSubHeader> _subHeader;
  std::vector<engine::Ref<engine::Image>> _bulletImages;
  engine::Subscription _onNext, _onPrevious;
};

// Fires one trigger by hand and counts its firings.
class TriggerButton : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _triggerText;
  engine::Ref<engine::Text> _countText;
  engine::Ref<engine::Button> _button;

  void Init(const std::string& trigger, FeatureClient& client, IFeature& feature);
  void Press();
  int32_t Count() const { return _triggerCount; }

 private:
  void ShowCount();

  int32_t _triggerCount = 0;
  std::string _appEvent;
  // The facade's client, rebuilt in the same place by a reload (its firing
  // event then is a new one, which this button no longer hears).
  FeatureClient* _client = nullptr;
  engine::Subscription _fired, _reset, _press;
};

// One button for each trigger of the active features, two a line.
class TriggersSection : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Prefab _triggerButton;
  engine::Prefab _line;
  engine::Ref<engine::Transform> _content;

  void Init(FeatureClient* client);
  const std::vector<engine::Ref<TriggerButton>>& Buttons() const { return _buttons; }

 private:
  std::set<std::string, std::less<>> _triggers;
  int32_t _triggersCount = 0;
  engine::Ref<engine::Transform> _currentLine;
  std::vector<engine::Ref<TriggerButton>> _buttons;
};

// The request's address and the two copy buttons every section has.
struct SourceRow {
  engine::Ref<engine::Text> url;
  engine::Ref<engine::Button> copyUrl;
  engine::Ref<engine::Button> copyData;
  engine::Subscription onCopyUrl, onCopyData;

  void Set(const std::string& urlLabel, const std::string& url, const std::string& data, const std::string& what,
           const std::string& dataCopied);
};

class OffersSection : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<OffersSubHeader> _active;
  engine::Ref<engine::Transform> _activeContent;
  engine::Ref<OffersSubHeader> _invalid;
  engine::Ref<engine::Transform> _invalidContent;
  SourceRow _source;
  engine::Ref<TriggersSection> _triggers;

  void Init(FeatureClient* client);
};

class CampaignSection : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<CampaignSubHeader> _campaigns;
  SourceRow _source;
  engine::Ref<engine::Transform> _content;

  void Init(FeatureClient* client);
};

class ShopSection : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _shopId;
  engine::Ref<engine::Text> _defaultShop;
  SourceRow _source;
  engine::Ref<engine::Transform> _content;
  engine::Ref<ShopSubheader> _subheader;

  void Init(ShopManager* shop);
};

// A section's fold: shows or hides its content.
class HeaderUI : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<engine::Transform> _arrow;
  engine::Ref<engine::GameObject> _content;

  void Awake() override;

 private:
  engine::Subscription _fold;
};

}  // namespace Orvane::Live::Debugger
