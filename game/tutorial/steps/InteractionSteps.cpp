/*
 * Carries out simple tutorial actions on the overlay, the input interceptor, registered scene
 * objects and the deck screen. Each step looks up what it needs when it runs and checks the
 * overlay and interceptor for null, so a step without them still ends. Effects outlast the step
 * that made them: a finger stays until something hides it, and a tap target stays until it is
 * changed or cleared, so the order of steps in a tutorial matters. The gear steps find a card
 * through the deck screen's port and share HighlightCard, and RegisterTypes gives the step classes
 * their names.
 */
#include "game/tutorial/steps/InteractionSteps.h"

#include <optional>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/core/localization/Localization.h"
#include "engine/time/Time.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "game/sdk/analytics/FunnelWrapper.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/meta/collection/views/IDeckScreenPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/tutorial/steps/WaitingSteps.h"

namespace {

// A missing registry looks to callers just like an id with no object: both give null, so one check
// covers both.
engine::GameObject* Target(const std::string& id) {
  auto* registry = TutorialTargetRegistry::Instance();
  return registry ? registry->GetTarget(id) : nullptr;
}

// Without a registry the list is empty and the loops in SetActive and SetComponentsActive do
// nothing, while Highlight still hands its empty list to the overlay.
std::vector<engine::GameObject*> Targets(const std::vector<std::string>& ids) {
  auto* registry = TutorialTargetRegistry::Instance();
  return registry ? registry->GetTargets(ids) : std::vector<engine::GameObject*>{};
}

}  // namespace

engine::Task<> ShowDialogStep::Execute(TutorialSystem& system) {
  std::string text = _textType == TextType::Localized ? Orvane::Distribution::Localization::GetTranslation(_text) : _text;
  std::vector<std::shared_ptr<IDialogOption>> options;
  // The dialog gets copies, so the step keeps its own options and can run again; null entries are
  // dropped here.
  for (const auto& option : _options)
    if (option) options.push_back(DialogOptions::Copy(*option));
  if (TutorialUISystem* ui = system.UI())
    if (Dialog* dialog = ui->GetDialog()) dialog->Set(static_cast<int32_t>(_character), text, options);
  co_await engine::NextFrame();
}

engine::Task<> CloseDialogStep::Execute(TutorialSystem& system) {
  if (TutorialUISystem* ui = system.UI())
    if (Dialog* dialog = ui->GetDialog()) dialog->Close();
  co_await engine::NextFrame();
}

engine::Task<> WaitForDialogButtonClick::Execute(TutorialSystem& system) {
  TutorialUISystem* ui = system.UI();
  // Held as a Ref because the wait below tests it again after suspending; a raw pointer would not
  // turn null when the dialog is destroyed.
  engine::Ref<Dialog> dialog = ui ? ui->GetDialog() : nullptr;
  if (!dialog) {
    engine::Log::Warning("WaitForDialogButtonClick: the tutorial overlay has no dialog.");
    co_return;
  }
  bool clicked = false;
  // Held by this wait only: it goes when the wait ends or the run is stopped.
  engine::Subscription listener = dialog->OnClick.Subscribe([&clicked] { clicked = true; });
  // Without the second condition, a dialog destroyed while waiting would leave the step waiting
  // for a click that can't come.
  co_await engine::WaitUntil([&] { return clicked || !dialog; });
}

void FingerLook::Point(TutorialSystem& system, engine::Transform& target, bool attach) const {
  TutorialUISystem* ui = system.UI();
  if (!ui) return;
  // With the target at (2, 3, 0) and an offset of (0, 1, 0), attaching passes the transform and
  // the bare offset, while placing passes no transform and the sum (2, 4, 0). That sum is taken
  // once, so later movement of the target is not followed.
  if (attach)
    ui->ShowFinger(_fingerType, &target, _position.Get(), _rotation.Get(), _scale.Get());
  else
    ui->ShowFinger(_fingerType, nullptr, target.Position() + _position.Get(), _rotation.Get(), _scale.Get());
}

engine::Task<bool> GuideTap(TutorialSystem& system, engine::Button& button, engine::Transform& pointAt,
                            const FingerLook& look, const char* step) {
  // The reference parameter can't show that the button was destroyed during the wait; this Ref
  // can.
  engine::Ref<engine::Button> guided = &button;
  if (TutorialInputInterceptor* interceptor = system.InputInterceptor()) interceptor->SetTarget(&button);
  look.Point(system, pointAt, true);
  bool tapped = false;
  // No co_await lies between letting the button through and subscribing, so a tap can't slip in
  // unheard.
  engine::Subscription listener = button.onClick.Subscribe([&tapped] { tapped = true; });
  co_await engine::WaitUntil([&] { return tapped || !guided; });
  listener.Reset();
  if (TutorialUISystem* ui = system.UI()) ui->HideFinger();
  // The test is on `tapped`, not on `guided`: a click whose own handlers destroy the button still
  // counts as a tap and returns true.
  if (!tapped) engine::Log::Warning(std::string(step) + ": the button it guided to went away.");
  co_return tapped;
}

engine::Task<> ShowFinger::Execute(TutorialSystem& system) {
  engine::GameObject* target = Target(_targetID);
  if (!target) {
    engine::Log::Warning("Target with ID '" + _targetID + "' not found for ShowFinger step.");
    co_return;
  }
  Point(system, target->GetTransform(), _attachAsTargerChild);
  co_await engine::NextFrame();
}

engine::Task<> HideFinger::Execute(TutorialSystem& system) {
  if (TutorialUISystem* ui = system.UI()) ui->HideFinger();
  co_await engine::NextFrame();
}

engine::Task<> ShowFingerAndWaitForButton::Execute(TutorialSystem& system) {
  // The cast copies the finger settings out of this step. All four parts live in this coroutine's
  // frame, so they outlast the waits on them, and hiding comes last so that the finger stays up
  // until the click. The interceptor's target is not cleared here.
  ShowFinger finger(static_cast<const FingerParameters&>(*this));
  AllowButton allow(_targetID);
  WaitForButton wait(_targetID);
  HideFinger hide;
  co_await finger.Execute(system);
  co_await allow.Execute(system);
  co_await wait.Execute(system);
  co_await hide.Execute(system);
}

engine::Task<> AllowButton::Execute(TutorialSystem& system) {
  engine::GameObject* target = Target(_targetID);
  auto* button = target ? target->GetComponent<engine::Button>() : nullptr;
  // An unknown id, or an object without a Button, leaves the interceptor's earlier target in
  // place.
  if (button)
    if (TutorialInputInterceptor* interceptor = system.InputInterceptor()) interceptor->SetTarget(button);
  co_await engine::NextFrame();
}

engine::Task<> DisableUIInteraction::Execute(TutorialSystem& system) {
  // Only the blocker changes; a button let through by an earlier step remains the interceptor's
  // target.
  if (TutorialUISystem* ui = system.UI()) ui->ToggleInteractionBlocker(true);
  co_await engine::NextFrame();
}

engine::Task<> EnableUIInteraction::Execute(TutorialSystem& system) {
  // The two parts are checked separately, so a missing interceptor doesn't keep the blocker up,
  // nor the other way round.
  if (TutorialInputInterceptor* interceptor = system.InputInterceptor()) interceptor->ClearTarget();
  if (TutorialUISystem* ui = system.UI()) ui->ToggleInteractionBlocker(false);
  co_await engine::NextFrame();
}

engine::Task<> UnregisterTarget::Execute(TutorialSystem&) {
  if (auto* registry = TutorialTargetRegistry::Instance()) registry->Unregister(_targetID);
  co_await engine::NextFrame();
}

engine::Task<> InvokeButtonClick::Execute(TutorialSystem&) {
  engine::GameObject* target = Target(_targetID);
  auto* button = target ? target->GetComponent<engine::Button>() : nullptr;
  // The click event is raised on the button itself, without a tap, so neither the blocker nor the
  // interceptor has a part in it.
  if (button)
    button->onClick.Invoke();
  else
    engine::Log::Warning("Button with ID '" + _targetID + "' not found or does not have a Button component.");
  co_await engine::NextFrame();
}

engine::Task<> SetActive::Execute(TutorialSystem& system) {
  // Any type other than TargetID takes the second branch, which does nothing when no tutorial is
  // current and silently passes over paths it can't find.
  if (_targetType == TargetType::TargetID) {
    for (engine::GameObject* object : Targets(_targetIDs)) object->SetActive(_value);
  } else if (Tutorial* tutorial = system.CurrentTutorial()) {
    for (const std::string& path : _targets)
      if (engine::GameObject* object = tutorial->FindLocal(path)) object->SetActive(_value);
  }
  co_await engine::NextFrame();
}

engine::Task<> SetComponentsActive::Execute(TutorialSystem&) {
  // Components that aren't a Behaviour fail the first cast and are left alone. TutorialTarget is a
  // Behaviour too, and is kept in whatever state it has, for both values of `_value`.
  for (engine::GameObject* object : Targets(_targetIDs))
    for (const auto& component : object->Components())
      if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get());
          behaviour && !dynamic_cast<TutorialTarget*>(behaviour))
        behaviour->SetEnabled(_value);
  co_await engine::NextFrame();
}

engine::Task<> SiblingIndex::Execute(TutorialSystem&) {
  if (engine::GameObject* target = Target(_targetID)) {
    engine::Transform& t = target->GetTransform();
    // `_index` matters only for SetSiblingIndex; the other two kinds ignore it.
    switch (_type) {
      case Type::SetAsFirstSibling:
        t.SetAsFirstSibling();
        break;
      case Type::SetAsLastSibling:
        t.SetAsLastSibling();
        break;
      case Type::SetSiblingIndex:
        t.SetSiblingIndex(_index);
        break;
    }
  }
  co_await engine::NextFrame();
}

engine::Task<> Highlight::Execute(TutorialSystem& system) {
  std::vector<engine::Transform*> transforms;
  for (engine::GameObject* object : Targets(_targetIDs)) transforms.push_back(&object->GetTransform());
  if (TutorialUISystem* ui = system.UI()) ui->Highlight(_withBackground, transforms);
  co_await engine::NextFrame();
}

engine::Task<> HideHighlight::Execute(TutorialSystem& system) {
  if (TutorialUISystem* ui = system.UI()) ui->HideHighlight(_hideOverlay, true);
  co_await engine::NextFrame();
}

namespace {

constexpr const char* kNoDeckScreen = "DeckScreen not found. Make sure the screen is initialized.";

// Compares the gear pointers, not their ids, so two gears of the same kind are told apart. The
// card is returned as a copy and outlives the list it was found in.
std::optional<TutorialGearCard> CardOf(const IDeckScreenPort& deck, const std::shared_ptr<Gear>& gear) {
  for (auto& card : deck.GetViews())
    if (card.gear == gear) return card;
  return std::nullopt;
}

// An alpha selects the overlay's numeric overload, and `withBackground` is then ignored. The root
// is checked here because callers may have waited since they got the card.
void HighlightCard(TutorialSystem& system, const TutorialGearCard& card, std::optional<float> alpha, bool withBackground) {
  TutorialUISystem* ui = system.UI();
  if (!ui || !card.root) return;
  if (alpha)
    ui->Highlight(*alpha, {card.root.Get()});
  else
    ui->Highlight(withBackground, {card.root.Get()});
}

}  // namespace

engine::Task<> HighlightGear::Execute(TutorialSystem& system) {
  IDeckScreenPort* deck = TutorialPort<IDeckScreenPort>::Current();
  std::optional<TutorialGearCard> card;
  if (_getFromStack) {
    // On this path the deck is needed only for scrolling; without one the popped card is still
    // highlighted.
    card = system.PopData<TutorialGearCard>();
  } else {
    auto* gears = BaseGameContext::Get<GearService>();
    GearService::GearPtr dummy;
    // Takes the first dummy in inventory order, equipped or not, whereas ScrollToDummyAndHighlight
    // searches only the unequipped gears.
    if (gears)
      for (const auto& gear : gears->Inventory())
        if (gear && gear->IsDummy() && !dummy) dummy = gear;
    if (!dummy) {
      co_await engine::NextFrame();
      co_return;
    }
    if (!deck) {
      engine::Log::Warning(kNoDeckScreen);
      co_return;
    }
    card = CardOf(*deck, dummy);
  }
  if (_andScrollToIt && deck && card) {
    deck->ScrollToGear(card->gear, {}, false);
    // A fixed pause stands in for the end of the scroll, since no callback is passed. Afterwards
    // only the copied card is used, not `deck`, as the screen may have closed meanwhile.
    co_await engine::WaitForSeconds(0.5f);
  }
  // Zero and the default -1 both mean no override: 0.6 is passed on as the alpha, while 0 falls
  // back to `_withBackground`.
  if (card) HighlightCard(system, *card, _overrideAlpha > 0 ? std::optional(_overrideAlpha) : std::nullopt, _withBackground);
  co_await engine::NextFrame();
}

engine::Task<> ScrollToDummyAndHighlight::Execute(TutorialSystem& system) {
  // No co_await stands between this wait and the ScrollToGear call, which therefore uses the port
  // without another null check. A wait added in between would need a new check.
  co_await engine::WaitUntil([] { return TutorialPort<IDeckScreenPort>::Current() != nullptr; });
  auto* gears = BaseGameContext::Get<GearService>();
  GearService::GearPtr dummy;
  if (gears)
    for (const auto& gear : gears->Unequipped())
      if (gear && gear->IsDummy() && !dummy) dummy = gear;
  if (!dummy) {
    engine::Log::Warning("ScrollToDummyAndHighlight: no unequipped training dummy to scroll to.");
    co_return;
  }
  if (RemoteConfigOrDefaults<ABTestingFTUE>().Activate)
    FunnelWrapper::TrackFunnel(TutorialSystem::FunnelName(), "popup_shown",
                               {{"gear_name", std::string(engine::json::EnumToString(dummy->Id()))}});
  // Shared with the deck screen, which may end the scroll after this step.
  auto scrollCompleted = std::make_shared<bool>(false);
  TutorialPort<IDeckScreenPort>::Current()->ScrollToGear(dummy, [scrollCompleted] { *scrollCompleted = true; }, true);
  // Unscaled time keeps the limit working while game time is slowed or stopped. With a limit of
  // 1.5 and frames of 0.5 seconds, the loop runs three times and then goes on without the
  // callback. A limit of zero or less skips it.
  for (float elapsed = 0; !*scrollCompleted && elapsed < _scrollTimeout;) {
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(_timeToWaitBeforeComplete);
  // The port is asked for again because the screen may have closed during the waits, and the card
  // is looked up only now, after the scroll.
  if (IDeckScreenPort* deck = TutorialPort<IDeckScreenPort>::Current())
    if (auto card = CardOf(*deck, dummy)) HighlightCard(system, *card, std::nullopt, _withBackground);
}

namespace InteractionSteps {

void RegisterTypes() {
  using engine::json::Polymorphic;
  // ShowDialogStep holds its options as pointers to an interface, so their concrete types are
  // registered along with the steps.
  DialogOptions::RegisterTypes();
  Polymorphic<ATutorialStep>::Register<ShowDialogStep>("ShowDialogStep");
  Polymorphic<ATutorialStep>::Register<CloseDialogStep>("CloseDialogStep");
  Polymorphic<ATutorialStep>::Register<WaitForDialogButtonClick>("WaitForDialogButtonClick");
  Polymorphic<ATutorialStep>::Register<ShowFinger>("ShowFinger");
  Polymorphic<ATutorialStep>::Register<HideFinger>("HideFinger");
  Polymorphic<ATutorialStep>::Register<ShowFingerAndWaitForButton>("ShowFingerAndWaitForButton");
  Polymorphic<ATutorialStep>::Register<AllowButton>("AllowButton");
  Polymorphic<ATutorialStep>::Register<DisableUIInteraction>("DisableUIInteraction");
  Polymorphic<ATutorialStep>::Register<EnableUIInteraction>("EnableUIInteraction");
  Polymorphic<ATutorialStep>::Register<UnregisterTarget>("UnregisterTarget");
  Polymorphic<ATutorialStep>::Register<InvokeButtonClick>("InvokeButtonClick");
  Polymorphic<ATutorialStep>::Register<SetActive>("SetActive");
  Polymorphic<ATutorialStep>::Register<SetComponentsActive>("SetComponentsActive");
  Polymorphic<ATutorialStep>::Register<SiblingIndex>("SiblingIndex");
  Polymorphic<ATutorialStep>::Register<Highlight>("Highlight");
  Polymorphic<ATutorialStep>::Register<HideHighlight>("HideHighlight");
  Polymorphic<ATutorialStep>::Register<HighlightGear>("HighlightGear");
  Polymorphic<ATutorialStep>::Register<ScrollToDummyAndHighlight>("ScrollToDummyAndHighlight");
}

}  // namespace InteractionSteps
