/*
 * Finds the running context as the game's own type and passes token blocks to it; a missing
 * context is null to the lookup but a NullReference to blocking and unblocking.
 */
#include "game/app/context/BrassmoorContextExtensions.h"

#include "game/app/context/BrassmoorContext.h"

namespace BrassmoorContextExtensions {

BrassmoorContext* GetBXCContext() {
  BaseGameContext* context = BaseGameContext::Instance();
  // Checked before the cast, so a null result means only that no context exists.
  if (!context) return nullptr;
  auto* game = dynamic_cast<BrassmoorContext*>(context);
  if (!game) throw engine::InvalidCast();
  return game;
}

bool BlockInput(const std::string& token) {
  BrassmoorContext* context = GetBXCContext();
  if (!context) throw engine::NullReference();
  return context->BlockAllInputs(token);
}

bool UnblockInput(const std::string& token) {
  BrassmoorContext* context = GetBXCContext();
  if (!context) throw engine::NullReference();
  return context->UnblockAllInputs(token);
}

}  // namespace BrassmoorContextExtensions
