/*
 * Answers position, side and kill-line queries by forwarding them to the owning TroopController,
 * and turns the per-frame update into one idle notice, since no skill runs here.
 */
#include "game/battle/skillsystem/TroopAIModule.h"

#include "game/battle/troops/kinds/TroopKinds.h"
#include "game/battle/troops/TroopController.h"

TroopAIModule::TroopAIModule(TroopController& troop, TroopAIModuleData data) : Troop(troop), _data(std::move(data)) {}

engine::Vector3 TroopAIModule::Position() const { return Troop.Position(); }
bool TroopAIModule::IsAlly() const { return Troop.IsAlly; }
float TroopAIModule::GetKillPositionX() const { return Troop.GetKillPositionX(); }

void TroopAIModule::Update(float /*deltaTime*/) {
  // The flag is set before the message is built, so later frames return without composing it
  // again.
  if (_reportedIdle) return;
  _reportedIdle = true;
  const std::string definition = Troop.Troop ? Troop.Troop->Name() : std::string("no definition");
  TroopKinds::WarnOnce("idle " + definition, "Data-driven skills are not available yet; " + definition + " idles.");
}
