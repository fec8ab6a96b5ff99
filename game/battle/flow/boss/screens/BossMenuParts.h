#pragma once
// The small pieces around the boss screens: the boss tab's badge, the popup
// that announces a newly unlocked boss and the menu's entry step that queues
// it, the bosses' own background scenes behind the menu, the shown boss's
// taunt bubble and the named scene points it follows.
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/sequences/SequenceItem.h"
#include "game/battle/flow/boss/screens/BossBattleDisplayController.h"
#include "game/core/localization/LocalizationParameter.h"
#include "game/ui/screens/Popup.h"
#include "game/ui/screens/Tab.h"

// Lit while some boss can be played; follows every ticket gain and spend.
class BossTabController final : public TabNotifier {
 public:
  void RefreshNotif();

 protected:
  void OnEnable() override;
  void OnDisable() override { _ticketsChanged.Reset(); }

 private:
  engine::Subscription _ticketsChanged;
};

class BossUnlockedPopup final : public Popup {
 public:
  engine::Ref<engine::Image> _bossImage;  // set by the template
  void Initialize(const BossMissionSO& mission);
};

// The menu's entry step: one popup for every boss after the first that is
// unlocked and not yet announced, from the last towards the second; the step
// ends when the first of them closes.
class BossUnlockedPopUpSequenceItem final : public SequenceItem {
 public:
  explicit BossUnlockedPopUpSequenceItem(std::string name) : SequenceItem(std::move(name)) {}
  engine::Task<> StartAsync() override;
};

// Shows the shown boss's own background scene instead of the chapter's,
// creating each boss's scene once.
class BossPreGameEnvironmentUpdater final : public engine::Behaviour {
 public:
  static BossPreGameEnvironmentUpdater* Instance();
  void UpdateEnvironment(const BossMissionSO& mission);
  void OnBossCanvasClosed();
  size_t EnvironmentCount() const { return _instanciedEnvironments.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void DeactivateAll();
  // By the mission's id: the missions outlive the scene.
  std::map<std::string, engine::Ref<engine::GameObject>> _instanciedEnvironments;
};

// A named point of the scene; the newest socket of a name is the one found.
class Socket final : public engine::Behaviour {
 public:
  std::string _socketName;
  static bool TryGetSocket(const std::string& name, Socket*& socket);
  // Forgets every socket (a new game load starts empty).
  static void ClearAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The shown boss taunts the player from a bubble over its scene point.
class BossModeSpeechBubble final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _text;
  std::string _socketName;
  engine::Vector3 _offset;
  const Orvane::Distribution::LocalizationParameter* _localizationParameter = nullptr;

  void Refresh(const BossMissionSO& mission, BossUIState state);
  void UpdateTaunt(const std::string& key);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<Socket> _socketToFollow;
};
