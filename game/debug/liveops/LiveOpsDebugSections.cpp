/*
 * Fills the offers, campaigns and shop parts of the tester screen and answers their toggles and
 * buttons. Given a null client or shop, a section's Init only leaves a message; otherwise it
 * builds its entries, which the sub-header owns in LiveDebugUis. Offers also go through pages: the
 * sub-header makes the paginator, and the paginator tells the sub-header which page to rebuild.
 * Trigger buttons fire the client by hand and listen to the shared offers reset. The Awake methods
 * only subscribe and give up without a toggle, so the template's references must be set before
 * they run.
 */
#include "game/debug/liveops/LiveOpsDebugSections.h"

#include <algorithm>

#include "engine/platform/Clipboard.h"
#include "engine/text/Format.h"
#include "game/debug/liveops/LiveOpsDebugScreen.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/features/FrequencyConditions.h"
#include "game/liveops/sdk/ShopManager.h"

namespace Orvane::Live::Debugger {

namespace {

// A reference the template left unset is skipped, so the other texts are still filled.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// A feature without FrequencyConditions gives an empty string. With 2 tries for a frequency of 3
// and 1 trigger for a capping of 5, the line reads "Triggers: 2 / 3 - Capping: 1 / 5".
std::string FrequencyInfo(const IFeature& feature) {
  const auto* frequency = feature.GetCondition<FrequencyConditions>();
  if (!frequency) return {};
  return engine::Strings::Format("Triggers: {0} / {1} - Capping: {2} / {3}", frequency->TriedCount(), frequency->frequency,
                        frequency->TriggerCount(), frequency->capping);
}

}  // namespace

void SubHeader::Awake() {
  if (!_toggle) return;
  // The list is read when the toggle changes, not when the handler is subscribed, so the fold
  // reaches the entries of whichever page is shown at that moment.
  _fold = _toggle->onValueChanged.Subscribe([this](bool open) {
    if (_arrow) _arrow->SetLocalEulerAngles({0, 0, open ? 180.0f : 0.0f});
    for (const auto& entry : LiveDebugUis)
      if (entry->label) entry->label->Open(open);
  });
}

void SubHeader::SetCount(size_t count) { SetText(_count, std::to_string(count)); }

// The features are kept as plain pointers and read again at each page change, so they must stay
// alive for as long as pages can be turned.
void OffersSubHeader::Init(std::vector<IFeature*> features, engine::Transform* content) {
  _features = std::move(features);
  _content = content;
  SetCount(_features.size());
  _paginator = engine::Instantiate<OrvaneLivePaginationDebugger>(_pagination, content);
  // _paginator has to be assigned before this call, because its Init calls back into ShowPage,
  // which moves the paginator below the new entries. When none could be made, page 0 is shown
  // directly.
  if (_paginator) _paginator->Init(*this);
  else ShowPage(0);
}

void OffersSubHeader::ShowPage(int32_t index) {
  // Destroy has to come before clear, which drops the only owning pointers to the entries.
  for (const auto& entry : LiveDebugUis) entry->Destroy();
  LiveDebugUis.clear();
  // Page 2 of 120 features runs from 100 to min(150, 120) = 120, so it holds 20 entries. With no
  // features the range is empty.
  const size_t first = static_cast<size_t>(FeaturesPerPage) * static_cast<size_t>(index);
  const size_t last = std::min(first + FeaturesPerPage, _features.size());
  for (size_t i = first; i < last; ++i) {
    std::unique_ptr<OffersDebugUI> entry = MakeOfferEntry(_templates, _content.Get(), _features[i]);
    entry->Init();
    LiveDebugUis.push_back(std::move(entry));
  }
  // The new entries went into the same content, so the page buttons are moved back to the end,
  // beneath them.
  if (_paginator) _paginator->GetTransform().SetAsLastSibling();
}

void OrvaneLivePaginationDebugger::Init(OffersSubHeader& subHeader) {
  _subHeader = &subHeader;
  CurrentPageIndex = 0;
  const size_t count = subHeader.FeatureCount();
  // Up to fifty features fit one page: it is shown, the whole paginator is hidden, and neither
  // clicks nor bullets are set up.
  if (count <= static_cast<size_t>(OffersSubHeader::FeaturesPerPage)) {
    subHeader.ShowPage(0);
    GetGameObject().SetActive(false);
    return;
  }
  if (_next) _onNext = _next->onClick.Subscribe([this] { Next(); });
  if (_previous) _onPrevious = _previous->onClick.Subscribe([this] { Previous(); });
  // Division rounded up: 120 features give (120 + 49) / 50 = 3 pages, and 100 give exactly 2.
  const size_t pages = (count + OffersSubHeader::FeaturesPerPage - 1) / OffersSubHeader::FeaturesPerPage;
  for (size_t page = 0; page < pages; ++page) {
    auto* bullet = engine::Instantiate<engine::Image>(_bullet, _bullets.Get());
    if (!bullet) continue;
    bullet->color = _unselected;
    _bulletImages.emplace_back(bullet);
  }
  if (_next) _next->GetTransform().SetAsLastSibling();
  Show();
}

void OrvaneLivePaginationDebugger::Next() {
  if (!_subHeader) return;
  // The next page exists only if its first index is below the count. With 120 features, page 1 may
  // advance (100 < 120) but page 2 may not (150 >= 120).
  if (static_cast<size_t>(OffersSubHeader::FeaturesPerPage) * static_cast<size_t>(CurrentPageIndex + 1) >=
      _subHeader->FeatureCount())
    return;
  ++CurrentPageIndex;
  Show();
}

void OrvaneLivePaginationDebugger::Previous() {
  if (CurrentPageIndex <= 0) return;
  --CurrentPageIndex;
  Show();
}

void OrvaneLivePaginationDebugger::Show() {
  if (_subHeader) _subHeader->ShowPage(CurrentPageIndex);
  for (size_t i = 0; i < _bulletImages.size(); ++i)
    if (_bulletImages[i])
      _bulletImages[i]->color = static_cast<int32_t>(i) == CurrentPageIndex ? _selected : _unselected;
}

void TriggerButton::Init(const std::string& trigger, FeatureClient& client, IFeature& feature) {
  _appEvent = trigger;
  _client = &client;
  SetText(_triggerText, trigger);
  // The count starts from the feature passed in, which is the first active one found with this
  // trigger, and from 0 if that feature has no frequency condition.
  const auto* frequency = feature.GetCondition<FrequencyConditions>();
  _triggerCount = frequency ? frequency->TriggerCount() : 0;
  ShowCount();
  _fired = client.eventFired.Subscribe([this](const std::string& fired) {
    if (fired != _appEvent) return;
    ShowCount();
    ++_triggerCount;
  });
  // The event is static, so one reset brings every listening button back to 0.
  _reset = MainButtonsSection::OnResetOffers.Subscribe([this] {
    _triggerCount = 0;
    ShowCount();
  });
  if (_button) _press = _button->onClick.Subscribe([this] { Press(); });
}

void TriggerButton::Press() {
  DebugScreen* screen = DebugScreen::Instance();
  // The lines of an earlier press go first, so the list describes this press alone.
  if (screen) screen->ClearOfferMessages();
  if (!_client) return;
  _client->Trigger(_appEvent);
  // Walked after the Trigger call, so that each line is built from the status and counts as they
  // stand once it has returned. Features with invalid data get no line.
  for (IFeature* feature : _client->GetActiveFeatures()) {
    if (feature->Status() == FeatureStatus::InvalidData) continue;
    if (screen) screen->ShowMessage(feature->name, feature->Status(), FrequencyInfo(*feature));
    ++_triggerCount;
    ShowCount();
  }
  TabMessage("Triggered Offers by " + _appEvent + "\n\n");
}

void TriggerButton::ShowCount() { SetText(_countText, std::to_string(_triggerCount)); }

void TriggersSection::Init(FeatureClient* client) {
  if (!client) return TabMessage("The Debug OffersManager is null");
  for (IFeature* feature : client->GetActiveFeatures()) {
    for (const std::string& trigger : feature->triggers) {
      // Several features can share a trigger; the set lets only the first of them make a button
      // for it.
      if (!_triggers.insert(trigger).second) continue;
      // An even count means the current line is full or there is none yet: buttons 0 and 1 share
      // the first line, and button 2 opens the second.
      if (_triggersCount % 2 == 0) {
        engine::GameObject* line = engine::Instantiate(_line, _content.Get());
        _currentLine = line ? &line->GetTransform() : nullptr;
      }
      auto* button = engine::Instantiate<TriggerButton>(_triggerButton, _currentLine.Get());
      if (!button) continue;
      button->Init(trigger, *client, *feature);
      _buttons.emplace_back(button);
      ++_triggersCount;
    }
  }
}

// The click handlers hold their own copies of the strings, so the buttons copy what was current
// when Set ran, even if the source has changed since.
void SourceRow::Set(const std::string& urlLabel, const std::string& address, const std::string& data,
                    const std::string& what, const std::string& dataCopied) {
  SetText(url, "<b>" + urlLabel + ":</b>  <color=black>" + address + "</color>");
  if (copyUrl)
    onCopyUrl = copyUrl->onClick.Subscribe([address, what] {
      engine::Clipboard::SetText(address);
      TabMessage(what + " URL copied to clipboard");
    });
  if (copyData)
    onCopyData = copyData->onClick.Subscribe([data, dataCopied] {
      engine::Clipboard::SetText(data);
      TabMessage(dataCopied);
    });
}

void OffersSection::Init(FeatureClient* client) {
  if (!client) return TabMessage("The Debug OffersManager is null");
  // Without an address the source row is left as the template made it, and its copy buttons get no
  // handler.
  if (!client->ConfigResponse().url.empty())
    _source.Set("Offers URL", client->ConfigResponse().url, client->payload(), "Offers",
                "Offers Server data copied to clipboard");
  if (_active) _active->Init(client->GetActiveFeatures(), _activeContent.Get());
  if (_invalid) _invalid->Init(client->GetInvalidFeatures(), _invalidContent.Get());
  if (_triggers) _triggers->Init(client);
}

void CampaignSection::Init(FeatureClient* client) {
  if (!client) return TabMessage("The Debug features client is null");
  if (!client->ConfigResponse().url.empty())
    _source.Set("Campaigns URL", client->ConfigResponse().url, client->payload(), "Campaigns",
                "Campaigns Server dat copied to clipboard");
  if (!_campaigns) return;
  const std::vector<Campaign*> campaigns = client->GetCampaigns();
  _campaigns->SetCount(campaigns.size());
  // All campaigns get their entries at once, without pages. The entries are stored in the
  // sub-header because its fold walks that list.
  for (Campaign* campaign : campaigns) {
    auto entry = std::make_unique<CampaignDebugUI>(_campaigns->_templates, _content.Get(), *campaign);
    entry->Init();
    _campaigns->LiveDebugUis.push_back(std::move(entry));
  }
}

void ShopSection::Init(ShopManager* shop) {
  if (!shop) return TabMessage("The Debug ShopManager is null");
  SetText(_shopId, "<b>Shop ID:</b> " + shop->GameShop().id);
  SetText(_defaultShop,
          std::string("<b>Default Shop:</b> ") + (shop->Source() == DocumentSource::BuildDefault ? "True" : "False"));
  _source.Set("Shop URL", shop->ConfigResponse().url, shop->RemoteConfig, "Shop", "Shop Server data copied to clipboard");
  if (!_subheader) return;
  const auto& sections = shop->GameShop().sections;
  _subheader->SetCount(sections.size());
  for (size_t i = 0; i < sections.size(); ++i) {
    auto entry = std::make_unique<ShopDebugUI>(_subheader->_templates, _content.Get(), sections[i],
                                               static_cast<int32_t>(i), _subheader->_product);
    entry->Init();
    _subheader->LiveDebugUis.push_back(std::move(entry));
  }
}

void HeaderUI::Awake() {
  if (!_toggle) return;
  // Flips the present state instead of following the toggle's value, so the content may start
  // shown whatever the toggle starts at. The arrow is turned by a relative half turn to match, and
  // two changes bring both back.
  _fold = _toggle->onValueChanged.Subscribe([this](bool) {
    if (_content) _content->SetActive(!_content->ActiveSelf());
    if (_arrow) _arrow->Rotate({0, 0, 180});
  });
}

}  // namespace Orvane::Live::Debugger
