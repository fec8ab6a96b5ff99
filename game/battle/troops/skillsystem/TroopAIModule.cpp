/*
 * Turns a troop's skill records into live skills and decides each frame which one may start.
 * Construction fills the shared parameter container from the balancing dictionary first, then
 * builds the skills and the stop-movement condition on top of it. Update looks for a skill to
 * start and only then refreshes the movement blocker, which is left alone while a skill runs. The
 * end of a skill comes back through its OnComplete event, and that frees the module for the next
 * one.
 */
#include "game/battle/troops/skillsystem/TroopAIModule.h"

#include "engine/time/Time.h"
#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/kinds/WarnOnce.h"
#include "game/battle/troops/skillsystem/SkillLog.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "game/battle/troops/skillsystem/parameters/ParameterConversion.h"
#include "game/items/balancing/EntityDataProvider.h"
#include "game/items/balancing/SkillComponents.h"

TroopAIModule::TroopAIModule(TroopController& troop, TroopAIModuleData data) : _troop(troop), _data(std::move(data)) {
  try {
    InitParameters();
  } catch (const std::exception& e) {
    // A half-built troop would hang its wave: it fights without its data-driven skills.
    const std::string name = troop.Troop ? troop.Troop->Name() : troop.GetName();
    TroopKinds::WarnOnce("skill data " + name, "The skill data of " + name + " is refused: " + e.what() +
                                                   ". It fights without its data-driven skills.");
    // Cleared before InitSkills reads the list, so the constructor builds neither a skill nor the
    // condition on a partly filled container.
    _data.Skills.clear();
    _data.StopMovementCondition.reset();
  }
  InitSkills(_data.Skills);
  if (_data.StopMovementCondition)
    _stopMovementCondition = _data.StopMovementCondition->CreateCondition(_parameters, References().Conditions());
}

TroopAIModule::~TroopAIModule() = default;

// A troop without a provider or without the dictionary component keeps its skills and an unfilled
// container. Once a dictionary is found, every key a skill maps must be in it: the first one
// missing throws, and the constructor then drops all the skills, not just that one.
void TroopAIModule::InitParameters() {
  if (!_troop.Provider) return;
  SkillParametersDictionaryComponent dictionary;
  if (!_troop.Provider->TryGet(_troop.ItemID(), dictionary)) return;
  for (const SkillDataPtr& skill : _data.Skills)
    for (const auto& [key, parameter] : skill->ConfigParameters) {
      auto value = dictionary.Parameters.find(key);
      if (value == dictionary.Parameters.end())
        throw engine::KeyNotFound("skill [" + skill->Name + "] maps \"" + key +
                                  "\", which the balancing dictionary lacks");
      _parameters->SetParameter(parameter, ParameterConversion::Convert(value->second, parameter->Type()));
    }
}

// Takes a raw pointer to the stats module as it stands at the call, so skills already built would
// not follow a later replacement of that module.
SkillReferences TroopAIModule::References() {
  return {_troop.Troop ? _troop.Troop->Name() : _troop.GetName(), _troop.StatsModule.get(), this, this, this,
          engine::Ref<engine::GameObject>(&_troop.GetGameObject())};
}

void TroopAIModule::InitSkills(const std::vector<SkillDataPtr>& skills) {
  const SkillReferences references = References();
  // The running skill is moved aside before the list is cleared, because _activeSkill points at
  // it. Replacing three skills while the second runs destroys the first and third and retires the
  // second.
  for (auto& skill : _skills)
    if (skill.get() == _activeSkill) _retiredSkills.push_back(std::move(skill));
  _skills.clear();
  for (const SkillDataPtr& data : skills)
    _skills.push_back(std::make_unique<Skills::Skill>(data, references, _parameters));
}

bool TroopAIModule::IsAlly() const { return _troop.IsAlly; }
int32_t TroopAIModule::SourceId() const { return _troop.GetGameObject().GetInstanceID(); }
engine::Vector3 TroopAIModule::Position() const { return _troop.Position(); }
float TroopAIModule::GetKillPositionX() const { return _troop.GetKillPositionX(); }
engine::Transform* TroopAIModule::SourceTransform() const {
  return _troop.IsDestroyed() ? nullptr : &_troop.GetTransform();
}
void TroopAIModule::SetAnimationTrigger(const std::string& trigger) {
  if (TroopAnimationController* animation = _troop.AnimationController())
    animation->SetTrigger(engine::Animator::StringToHash(trigger));
}
IAttackAudioProvider* TroopAIModule::AttackAudio() const { return dynamic_cast<IAttackAudioProvider*>(&_troop); }

void TroopAIModule::Update(float) {
  RefreshActiveSkill();
  RefreshMovementBlocker();
}

void TroopAIModule::RefreshActiveSkill() {
  if (_activeSkill) return;
  for (auto& skill : _skills) {
    bool started = false;
    try {
      started = skill->TryExecute();
    } catch (const std::exception& e) {
      // A check that fails on its data (a condition or targeting given the wrong
      // kind of target) would fail again every frame: said once, and the skill
      // counts as not ready.
      TroopKinds::WarnOnce("skill check " + skill->Data().Name + " " + _troop.GetName(),
                           "Skill [" + skill->Data().Name + "] cannot be checked: " + e.what());
    }
    if (!started) continue;
    // A blocker set by the stop-movement check would otherwise stay for the whole skill, because
    // RefreshMovementBlocker does nothing while one runs.
    if (TroopMovementController* movement = _troop.MovementController()) movement->RemoveMovementBlocker(&_troop);
    // A sequence that ended at once has already reported; the module stays free then.
    if (!skill->IsExecuting()) return;
    _activeSkill = skill.get();
    _activeSkillCompleted = skill->OnComplete.Subscribe([this] { OnSkillComplete(); });
    return;
  }
}

void TroopAIModule::RefreshMovementBlocker() {
  TroopMovementController* movement = _troop.MovementController();
  if (_activeSkill || !_stopMovementCondition || !movement) return;
  const double now = engine::Time::time();
  // The difference is taken in double and only then narrowed, which keeps it exact enough late in
  // a long game. With frames of 0.04 s the check runs on every third frame, at 0.12 s.
  if (static_cast<float>(now - _lastMovementBlockerCheck) < MovementBlockerPeriod) return;
  _lastMovementBlockerCheck = now;
  if (_stopMovementCondition->CheckOnce())
    movement->AddMovementBlocker(&_troop);
  else
    movement->RemoveMovementBlocker(&_troop);
}

void TroopAIModule::OnSkillComplete() {
  _activeSkillCompleted.Reset();
  // Retired skills are matched against _activeSkill, so this must come before the pointer is
  // cleared. A skill still in _skills matches nothing here and stays for its next use.
  std::erase_if(_retiredSkills, [this](const auto& skill) { return skill.get() == _activeSkill; });
  _activeSkill = nullptr;
}

void TroopAIModule::Interrupt() {
  if (_activeSkill) _activeSkill->Cancel();
}

void TroopAIModule::ForceUseSkills(const std::vector<SkillDataPtr>& skills) { InitSkills(skills); }
