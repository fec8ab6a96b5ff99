/*
 * Builds the claim popup in code and runs it as one step of a sequence. The step asks
 * CompensationService whether anything is due, opens the popup and polls until its close callback
 * sets IsSequenceFinished. Inside the popup, the claim button leads to Claim, which grants through
 * the service and then closes, and that close ends the step.
 */
#include "game/meta/patches/CompensationPopup.h"

#include "engine/async/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/patches/CompensationService.h"
#include "game/items/NumberExtension.h"
#include "game/ui/screens/PopupSystem.h"

PopupTemplate CompensationPopup::Template() {
  auto child = [](const char* name, engine::GameObject& parent) {
    return engine::GameObject::CreateWith<engine::RectTransform>(name, &parent.GetTransform());
  };
  return PopupTemplate::Of<CompensationPopup>(engine::Prefab{
      "CompensationPopup",
      [child](engine::GameObject& root) {
        auto* popup = root.AddComponent<CompensationPopup>();
        popup->_amountText = child("Amount", root)->AddComponent<engine::Text>();
        engine::GameObject* claim = child("ClaimButton", root);
        claim->AddComponent<engine::Image>();
        popup->_claimButton = claim->AddComponent<engine::Button>();
        popup->_claimParticles = child("ClaimParticles", root)->AddComponent<engine::ParticleSystem>();
      },
      [] { return std::make_unique<engine::RectTransform>(); }});
}

void CompensationPopup::OnOpen() {
  if (_amountText) _amountText->SetText(NumberExtension::Format(CompensationService::GetCompensationAmount(), 1));
  if (_claimButton) _claimClick = _claimButton->onClick.Subscribe([this] { Claim(); });
}

void CompensationPopup::Claim() {
  _claimClick.Reset();  // one grant, however often it is pressed
  if (_claimParticles) _claimParticles->Play();
  // Runs before Close, while the button still gives the icons a place to start from.
  CompensationService::Compensate(_claimButton ? &_claimButton->GetTransform() : nullptr);
  Close();
}

engine::Task<> CompensationPopUpSequenceItem::StartAsync() {
  if (!CompensationService::CanCompensate()) {
    IsSequenceFinished = true;
    co_return;
  }
  auto request = Popup::New<CompensationPopup>("", true);
  // Without a template nothing could appear and no close would follow, so the request is cancelled
  // and the step finishes rather than holding up the sequence.
  if (!request || !request.Data()->Template) {
    if (request) request.Cancel();
    IsSequenceFinished = true;
    co_return;
  }
  request.SetBackdrop(BackdropUsage::BlockRaycast).OnClose([this](CompensationPopup*) { IsSequenceFinished = true; });
  // Polls every 16 ms, about once a frame at 60 fps; the token lets a cancelled sequence end the
  // wait.
  engine::CancellationToken token = CancellationTokenSource.Token();
  while (!IsSequenceFinished) co_await engine::Delay(16, token);
}
