#pragma once
// The live-ops client's tester screen: what the client downloaded and
// decided (offers, campaigns, shop), one button per trigger, resets of every
// offer and campaign, a reload of the client and a shorter time-out for its
// configuration request. Made from the template "OrvaneLiveDebugger" on its
// first opening and kept (shown and hidden) afterwards; its sections are
// filled once, when it first shows. Nothing of it is saved. Built only with
// the debug tools.
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Orvane::Live::Debugger {

class OffersSection;
class CampaignSection;
class ShopSection;

class OfferMessage : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _status;
  engine::Ref<engine::Text> _info;
};

// The message bar at the top of the screen.
class MessageTabTop : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _message;
  engine::Ref<engine::Button> _close;

  void Awake() override;

 private:
  engine::Subscription _onClose;
};

class DebugScreen : public engine::Behaviour {
 public:
  static constexpr const char* kTemplate = "OrvaneLiveDebugger";

  // Set by the template.
  engine::Ref<engine::Button> _close;
  engine::Ref<MessageTabTop> _messageTab;
  engine::Prefab _offerMessage;
  engine::Ref<ShopSection> _shopSection;
  engine::Ref<OffersSection> _offersSection;
  engine::Ref<CampaignSection> _campaignSection;
  engine::Ref<engine::GameObject> _noServices;

  // The screen of the scene, if any.
  static DebugScreen* Instance();

  void ShowTabMessage(const std::string& message);
  // One line of an offer under the message bar.
  void ShowMessage(const std::string& name, const std::string& status, const std::string& info);
  void ClearTabMessage();
  // Destroys every offer line.
  void ClearOfferMessages();
  void HideScreen();
  const std::vector<engine::Ref<OfferMessage>>& OfferMessages() const { return offerMessages; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<OfferMessage>> offerMessages;
  engine::Subscription _onClose;
};

// A line in the message bar of the screen, when there is one.
void TabMessage(const std::string& message);

// Resets every condition of every active feature and every campaign.
class MainButtonsSection : public engine::Behaviour {
 public:
  static engine::Event<> OnResetOffers;

  // Set by the template.
  engine::Ref<engine::Button> _reset;

  void Awake() override;
  static void ResetOffers();

 private:
  engine::Subscription _onReset;
};

class ResetCampaignsButton : public engine::Behaviour {
 public:
  static engine::Event<> OnResetCampaigns;

  // Set by the template.
  engine::Ref<engine::Button> _reset;

  void Awake() override;
  static void ResetCampaigns();

 private:
  engine::Subscription _onReset;
};

// Reloads the live-ops client (not awaited).
class DebuggerHotReload : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _hotReload;

  void Awake() override;
  static void HotReload();

 private:
  engine::Subscription _onReload;
};

// The simulated time-out of the client's configuration request, in
// milliseconds (0: none); it lasts until the process ends.
class DebuggerSimulationTimeout : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::InputField> _input;

  void Start() override;
  // A whole number becomes the time-out; anything else is refused (logged).
  static void OnTextChanged(const std::string& text);

 private:
  engine::Subscription _onChanged;
};

// Owner of the screen: makes it on the first opening, then shows it again.
class OrvaneLiveDebuggerManager {
 public:
  // The one manager of the process.
  static OrvaneLiveDebuggerManager& Instance();

  void ShowDebugScreen();
  DebugScreen* Screen() const { return _screen.Get(); }

 private:
  engine::Ref<DebugScreen> _screen;
};

}  // namespace Orvane::Live::Debugger
