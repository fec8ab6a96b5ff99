/*
 * Holds the boss mode's pieces outside the battle display: the tab's notification, the unlock
 * popups, the pre-game scenery, a registry of named sockets and the speech bubble that follows one
 * of them. They look up services, saves and scene singletons when they need them and tolerate
 * their absence. Scenery is swapped in by UpdateEnvironment and undone by OnBossCanvasClosed, so
 * the two calls belong together. Sockets enter and leave the registry as they are enabled and
 * disabled, and the bubble looks its socket up by name on each update.
 */
#include "game/battle/flow/boss/screens/BossMenuParts.h"

#include <memory>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/render/Camera.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/battle/flow/scene/ChapterSetupController.h"
#include "game/battle/flow/scene/PreGameFirePitCharacterManager.h"
#include "game/core/localization/Localization.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/data/CairnManager.h"
#include "game/data/records/BossSave.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"
#include "game/ui/screens/PopupBuilder.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

const BossModeService* Service() {
  const BossModeService* service = ContextLookup::Find<BossModeService>();
  return service && service->IsInitialized() ? service : nullptr;
}

std::map<std::string, engine::Ref<Socket>>& Sockets() {
  static std::map<std::string, engine::Ref<Socket>> sockets;
  // The static initializer registers the hook once, on the first use of the registry, so a reset
  // empties the map and no names carry over from before it.
  static const bool hooked = (engine::AddResetHook([] { Socket::ClearAll(); }), true);
  (void)hooked;
  return sockets;
}

}  // namespace

void BossTabController::OnEnable() {
  RefreshNotif();
  // The new ticket amount is ignored: it only prompts the service to be asked again.
  if (Items::CurrencyService* currencies = ContextLookup::Find<Items::CurrencyService>())
    _ticketsChanged = currencies->GetOnAmountChanged(ItemNames::BossModeTicket).Subscribe([this](double) { RefreshNotif(); });
}

void BossTabController::RefreshNotif() {
  const BossModeService* service = Service();
  // Without an initialized service the notification is off.
  SetActive(service && service->ShouldDisplayNotif());
}

void BossUnlockedPopup::Initialize(const BossMissionSO& mission) {
  if (_bossImage) _bossImage->sprite = mission.MainTroopDisplaySprite;
}

engine::Task<> BossUnlockedPopUpSequenceItem::StartAsync() {
  const BossModeService* service = Service();
  BossSave* save = CairnManager::Find<BossSave>();
  const std::vector<BossMissionSO>* missions = service ? &service->GetBossMissions() : nullptr;
  // The request outlives this step when the flow is cancelled: it holds the flag, not the step.
  auto closed = std::make_shared<bool>(false);
  bool requested = false;
  // The size is tested before the loop because size() - 1 would wrap around on an empty list.
  if (missions && save && missions->size() >= 2) {
    // Runs from the last mission down to index 1, so the first boss is never announced: three
    // missions are tried as 2, then 1.
    for (size_t i = missions->size() - 1; i >= 1; --i) {
      const BossMissionSO& mission = (*missions)[i];
      // The presence of the key marks a boss as announced; the stored value isn't looked at.
      if (service->ProgressionSubService().IsLock(mission) || save->BossUnlockShown.count(mission.LevelID)) continue;
      auto request = Popup::New<BossUnlockedPopup>();
      if (!request) continue;
      requested = true;
      // The id is copied for the callback, while the mission is captured by reference into the
      // service's list, which has to stay in place until the popup opens.
      const std::string id = mission.LevelID;
      request
          .OnOpen([&mission, id](BossUnlockedPopup* popup) {
            popup->Initialize(mission);
            // Recorded on opening, not on request, so a boss whose popup never opened is announced
            // another time. The save is looked up afresh rather than held until then.
            if (BossSave* record = CairnManager::Find<BossSave>()) {
              record->BossUnlockShown[id] = true;
              record->Save();
            }
          })
          .OnClose([closed](BossUnlockedPopup*) { *closed = true; });
    }
  }
  if (requested) {
    // Polls the flag about every 16 ms. Cancelling the token makes Delay throw, which leaves
    // IsSequenceFinished unset.
    engine::CancellationToken token = CancellationTokenSource.Token();
    while (!*closed) co_await engine::Delay(16, token);
  }
  // Also reached when there was nothing to announce, so an empty step still ends.
  IsSequenceFinished = true;
}

BossPreGameEnvironmentUpdater* BossPreGameEnvironmentUpdater::Instance() {
  return SceneSingleton<BossPreGameEnvironmentUpdater>::Instance();
}

void BossPreGameEnvironmentUpdater::Awake() { SceneSingleton<BossPreGameEnvironmentUpdater>::Claim(this); }

void BossPreGameEnvironmentUpdater::OnDestroy() { SceneSingleton<BossPreGameEnvironmentUpdater>::Release(this); }

void BossPreGameEnvironmentUpdater::DeactivateAll() {
  for (auto& [id, environment] : _instanciedEnvironments)
    if (environment) environment->SetActive(false);
}

void BossPreGameEnvironmentUpdater::UpdateEnvironment(const BossMissionSO& mission) {
  // All known environments are hidden first, so at most one of them is active after the switch.
  DeactivateAll();
  ChapterSetupController* chapter = ChapterSetupController::Instance();
  auto known = _instanciedEnvironments.find(mission.LevelID);
  // An entry can outlive its object; the second test then lets the scenery be created again under
  // the same id.
  if (known != _instanciedEnvironments.end() && known->second) {
    known->second->SetActive(true);
  } else if (const engine::Prefab* prefab = engine::Templates::Find(mission._pregameEnvironment)) {
    engine::GameObject* environment =
        engine::Instantiate(*prefab, chapter ? chapter->EnvironmentThemeContainer() : nullptr);
    if (environment) {
      environment->GetTransform().SetAsFirstSibling();
      _instanciedEnvironments[mission.LevelID] = environment;
    }
  } else {
    engine::Log::Warning("Boss mission \"" + mission.LevelID + "\" has no background scene at \"" +
                         mission._pregameEnvironment + "\".");
  }
  // The usual scenery goes off even if the boss has none of its own; OnBossCanvasClosed turns it
  // back on.
  if (PreGameFirePitCharacterManager* pit = PreGameFirePitCharacterManager::Instance()) pit->SetEnable(false);
  if (chapter) chapter->SetEnableEnvironment(false);
}

void BossPreGameEnvironmentUpdater::OnBossCanvasClosed() {
  // The environments are only hidden, so showing the same boss later reuses its instance.
  DeactivateAll();
  if (PreGameFirePitCharacterManager* pit = PreGameFirePitCharacterManager::Instance()) pit->SetEnable(true);
  if (ChapterSetupController* chapter = ChapterSetupController::Instance()) chapter->SetEnableEnvironment(true);
}

bool Socket::TryGetSocket(const std::string& name, Socket*& socket) {
  auto it = Sockets().find(name);
  // A registered socket whose object is gone gives null too, so true guarantees a usable pointer.
  socket = it == Sockets().end() ? nullptr : it->second.Get();
  return socket != nullptr;
}

void Socket::ClearAll() { Sockets().clear(); }

void Socket::OnEnable() {
  // A later socket of the same name replaces the earlier one; a nameless socket is never
  // registered.
  if (!_socketName.empty()) Sockets()[_socketName] = this;
}

// Only the socket registered under the name takes it away: an older one of the
// same name going leaves the newer one followed.
void Socket::OnDisable() {
  auto it = Sockets().find(_socketName);
  if (it != Sockets().end() && it->second.Get() == this) Sockets().erase(it);
}

void BossModeSpeechBubble::Start() {
  // Covers the time before any Refresh, when the template's own active flag would decide.
  if (!BossModeService::AB_BossUIActivated()) GetGameObject().SetActive(false);
}

void BossModeSpeechBubble::Refresh(const BossMissionSO& mission, BossUIState state) {
  const bool shown = BossModeService::AB_BossUIActivated() && state == BossUIState::Unlocked;
  GetGameObject().SetActive(shown);
  if (shown) UpdateTaunt(mission.GetLocalizedTaunt());
}

void BossModeSpeechBubble::UpdateTaunt(const std::string& key) {
  if (!_text) return;
  // An empty key clears the text, so the previous boss's taunt doesn't linger.
  _text->SetText(key.empty() ? std::string()
                             : Orvane::Distribution::Localization::GetTranslation(key, std::nullopt, _localizationParameter));
}

void BossModeSpeechBubble::Update() {
  Socket* socket = nullptr;
  // Looked up on each update, so the bubble moves over to a newer socket of the same name; with
  // none it stays where it was.
  if (!Socket::TryGetSocket(_socketName, socket)) return;
  _socketToFollow = socket;
  // The offset is added in world space before the projection, so its size on screen depends on the
  // camera.
  if (engine::Camera* camera = engine::Camera::main())
    GetTransform().SetPosition(camera->WorldToScreenPoint(socket->GetTransform().Position() + _offset));
}
