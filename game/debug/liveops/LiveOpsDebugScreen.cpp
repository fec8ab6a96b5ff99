/*
 * Drives the live-ops tester screen, from its creation on demand to the messages its buttons
 * report. The manager makes one screen and shows it again on later calls; the screen registers
 * itself in s_screen, through which the separate sections reach its message tab. At its start the
 * screen hands the feature client and the shop manager to the sections whose service is enabled.
 * The reset buttons change the client first, then show a message, then raise an event for
 * listeners.
 */
#include "game/debug/liveops/LiveOpsDebugScreen.h"

#include "engine/async/Task.h"
#include "engine/log/Log.h"
#include "engine/text/Parse.h"
#include "game/debug/liveops/LiveOpsDebugSections.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/sdk/ConfigLoader.h"
#include "game/liveops/sdk/OrvaneLive.h"

namespace Orvane::Live::Debugger {

namespace {
// The screen that woke last, or empty; Awake sets it and OnDestroy clears it.
engine::Ref<DebugScreen> s_screen;
}  // namespace

// With no screen alive the message is dropped, so sections can call this without checking.
void TabMessage(const std::string& message) {
  if (DebugScreen* screen = DebugScreen::Instance()) screen->ShowTabMessage(message);
}

engine::Event<> MainButtonsSection::OnResetOffers;
engine::Event<> ResetCampaignsButton::OnResetCampaigns;

void MessageTabTop::Awake() {
  // The tab starts hidden; ShowTabMessage turns it on and ClearTabMessage turns it off.
  GetGameObject().SetActive(false);
  if (_close)
    _onClose = _close->onClick.Subscribe([] {
      if (DebugScreen* screen = DebugScreen::Instance()) screen->ClearTabMessage();
    });
}

DebugScreen* DebugScreen::Instance() { return s_screen.Get(); }

void DebugScreen::Awake() { s_screen = this; }

void DebugScreen::OnDestroy() {
  // A screen clears only its own registration. When an older screen is destroyed after a newer one
  // has woken, the newer one stays registered.
  if (s_screen == this) s_screen.Reset();
}

// An enabled service has its sections initialised and a disabled one has them hidden. The "no
// services" note needs both to be off: with offers off and the shop on, it stays hidden.
void DebugScreen::Start() {
  if (_close) _onClose = _close->onClick.Subscribe([this] { HideScreen(); });
  const OrvaneLiveSettings& settings = OrvaneLive::Settings();
  if (settings.isOfferEnabled) {
    if (_offersSection) _offersSection->Init(&OrvaneLive::FeatureClient());
    if (_campaignSection) _campaignSection->Init(&OrvaneLive::FeatureClient());
  } else {
    if (_offersSection) _offersSection->GetGameObject().SetActive(false);
    if (_campaignSection) _campaignSection->GetGameObject().SetActive(false);
  }
  if (settings.isShopEnabled) {
    if (_shopSection) _shopSection->Init(&OrvaneLive::ShopManager());
  } else if (_shopSection) {
    _shopSection->GetGameObject().SetActive(false);
  }
  if (_noServices) _noServices->SetActive(!settings.isOfferEnabled && !settings.isShopEnabled);
}

void DebugScreen::ShowTabMessage(const std::string& message) {
  if (!_messageTab) return;
  if (_messageTab->_message) _messageTab->_message->SetText(message);
  _messageTab->GetGameObject().SetActive(true);
}

// Adds an entry under the message tab without opening the tab, which is left to ShowTabMessage.
// The entry is remembered in offerMessages so that it can be removed later.
void DebugScreen::ShowMessage(const std::string& name, const std::string& status, const std::string& info) {
  if (!_messageTab) return;
  auto* message = engine::Instantiate<OfferMessage>(_offerMessage, &_messageTab->GetTransform());
  if (!message) return;
  offerMessages.emplace_back(message);
  if (message->_name) message->_name->SetText(name);
  if (message->_status) message->_status->SetText(status);
  if (message->_info) message->_info->SetText(info);
}

void DebugScreen::ClearOfferMessages() {
  // An entry may have been destroyed already, so each reference is tested before use.
  for (const auto& message : offerMessages)
    if (message) engine::Object::Destroy(&message->GetGameObject());
  offerMessages.clear();
}

void DebugScreen::ClearTabMessage() {
  ClearOfferMessages();
  if (_messageTab) _messageTab->GetGameObject().SetActive(false);
}

// The screen is only hidden, not destroyed, so the next ShowDebugScreen brings back the same one.
void DebugScreen::HideScreen() { GetGameObject().SetActive(false); }

void MainButtonsSection::Awake() {
  if (_reset) _onReset = _reset->onClick.Subscribe([] { ResetOffers(); });
}

// Resets the conditions of the features active at this moment, then the campaigns. The event comes
// last, so listeners find the reset already done.
void MainButtonsSection::ResetOffers() {
  FeatureClient& client = OrvaneLive::FeatureClient();
  for (IFeature* feature : client.GetActiveFeatures())
    for (const auto& condition : feature->conditions) condition->Reset();
  client.ResetCampaigns();
  TabMessage("All offers have been reset");
  OnResetOffers.Invoke();
}

void ResetCampaignsButton::Awake() {
  if (_reset) _onReset = _reset->onClick.Subscribe([] { ResetCampaigns(); });
}

// Leaves the features' conditions alone, unlike ResetOffers, and raises its own event.
void ResetCampaignsButton::ResetCampaigns() {
  OrvaneLive::FeatureClient().ResetCampaigns();
  TabMessage("All campaigns have been reset");
  OnResetCampaigns.Invoke();
}

void DebuggerHotReload::Awake() {
  if (_hotReload) _onReload = _hotReload->onClick.Subscribe([] { HotReload(); });
}

void DebuggerHotReload::HotReload() {
  // The reload is a task that runs on its own; nothing here waits for its result.
  engine::Forget(OrvaneLive::Reload());
  TabMessage("OrvaneLive Hot Reloaded");
}

void DebuggerSimulationTimeout::Start() {
  if (!_input) return;
  _input->contentType = engine::InputField::ContentType::IntegerNumber;
  // The placeholder shows the default timeout as a hint only; no timeout is set until the text
  // changes.
  if (_input->placeholder) _input->placeholder->SetText(std::to_string(::Live::ConfigResponse::kDefaultTimeoutMs));
  _onChanged = _input->onValueChanged.Subscribe(&DebuggerSimulationTimeout::OnTextChanged);
}

// Runs on each change of the text, not just when editing ends. Text that does not parse is logged
// and leaves the last timeout in force.
void DebuggerSimulationTimeout::OnTextChanged(const std::string& text) {
  int32_t milliseconds = 0;
  if (!engine::Strings::TryParse(text, milliseconds)) {
    engine::Log::Error("Invalid input. Please enter a valid integer.");
    return;
  }
  ::DebuggerSimulationTimeout::SetTimeout(milliseconds);
}

OrvaneLiveDebuggerManager& OrvaneLiveDebuggerManager::Instance() {
  static OrvaneLiveDebuggerManager manager;
  return manager;
}

void OrvaneLiveDebuggerManager::ShowDebugScreen() {
  // Creation is needed on the first call, or again once the earlier screen is gone. Screens found
  // from elsewhere are destroyed first, so the new one does not share the display with them.
  if (!_screen) {
    for (DebugScreen* leftover : engine::Object::FindObjectsOfType<DebugScreen>(true))
      engine::Object::Destroy(&leftover->GetGameObject());
    const engine::Prefab* screenTemplate = engine::Templates::Find(DebugScreen::kTemplate);
    if (!screenTemplate) {
      engine::Log::Error(std::string("OrvaneLive debugger: no screen template \"") + DebugScreen::kTemplate + "\".");
      return;
    }
    _screen = engine::Instantiate<DebugScreen>(*screenTemplate);
    if (!_screen) return;
    // Kept across scene loads, so that _screen stays valid and its state survives a scene change.
    engine::Object::DontDestroyOnLoad(&_screen->GetGameObject());
  }
  _screen->GetGameObject().SetActive(true);
}

}  // namespace Orvane::Live::Debugger
