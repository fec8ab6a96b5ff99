/*
 * Breaks a grid cell's information into tokens and turns them into numbers or into gears standing
 * on pegs. The helpers keep no state of their own: the player's level and the minimum gear power
 * come from the running board's battle context, and 0 is used when there is none. When a helper
 * that takes the receiver fails, it has already rejected it, so its caller only has to stop.
 */
#include "game/battle/board/ICustomGearInformationReceiver.h"

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/IBoardBattleContext.h"

namespace GearInformation {

std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> tokens;
  size_t start = 0;
  // For "a,,b" the commas at 1 and 2 yield "a" and an empty token; "b" has no comma after it and
  // is added below the loop.
  for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
    tokens.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  tokens.emplace_back(text.substr(start));
  return tokens;
}

bool TryParseInt(std::string_view token, int32_t& out) { return engine::Strings::TryParse(token, out); }

void Reject(engine::Component& receiver, const std::vector<std::string>& information, int32_t playerLevel,
            std::string_view reason, std::string_view heading) {
  std::string tokens;
  // Joining with commas undoes Split, so the log shows the information as the cell had it.
  for (size_t i = 0; i < information.size(); ++i) tokens += (i ? "," : "") + information[i];
  // Log tools match this shape: no labels between the bars.
  engine::Log::Error(std::string(heading) + ": " + receiver.GetName() + " | " + std::to_string(playerLevel) + " | " +
                     tokens + " | " + std::string(reason));
  // The whole object goes, not just the component, so a caller must not carry on setting up the
  // receiver.
  engine::Object::Destroy(&receiver.GetGameObject());
}

void RejectOnBoard(engine::Component& receiver, const std::vector<std::string>& information, std::string_view reason,
                   std::string_view heading) {
  IBoardBattleContext* context = GearGridController::CurrentBattleContext();
  Reject(receiver, information, context ? context->PlayerLevelForLogs() : 0, reason, heading);
}

bool TryReadFightIndex(engine::Component& receiver, const std::vector<std::string>& information, int32_t& fightIndex) {
  if (information.size() == 1 && TryParseInt(information[0], fightIndex)) return true;
  RejectOnBoard(receiver, information, "Expected 1 Value!");
  return false;
}

GearController* PlaceDefinitionGear(const std::string& definitionId, GearPeg& peg) {
  const std::string path = BoardTemplates::TemplateOf(definitionId);
  const engine::Prefab* prefab = path.empty() ? nullptr : engine::Templates::Find(path);
  // An id without a template path, a path without a prefab and a failed instantiation all end in
  // the same null, before any power or holder is set.
  GearController* gear = prefab ? engine::Instantiate<GearController>(*prefab) : nullptr;
  if (!gear) return nullptr;
  IBoardBattleContext* context = GearGridController::CurrentBattleContext();
  gear->SetPower(context ? context->MinimumGearPower() : 0);
  gear->SetCurrentGearHolder(&peg);
  gear->JumpToPosition();
  return gear;
}

GearController* TryCreateGearOnPeg(engine::Component& receiver, const std::vector<std::string>& information,
                                   GearPeg* peg) {
  // A missing peg is logged in the same words as a wrong token count; the tokens in the message
  // tell the two apart.
  if (information.size() != 1 || !peg) {
    RejectOnBoard(receiver, information, "Expected 1 Value!");
    return nullptr;
  }
  GearController* gear = PlaceDefinitionGear(information[0], *peg);
  if (!gear) {
    RejectOnBoard(receiver, information, "Expected 1 Value!", "No gear found");
    return nullptr;
  }
  receiver.GetTransform().SetParent(&peg->GetTransform(), false);
  receiver.GetTransform().SetPosition(peg->GetTransform().Position());
  return gear;
}

}  // namespace GearInformation
