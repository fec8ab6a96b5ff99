/*
 * Chooses the log anew on each call, so messages sent before a context exists still reach the
 * engine's log, though without the "Skills" tag.
 */
#include "game/battle/troops/skillsystem/SkillLog.h"

#include "engine/log/Log.h"
#include "game/kernel/BaseGameContext.h"

namespace SkillLog {
void Warning(const std::string& message) {
  if (BaseGameContext::Instance())
    BaseGameContextExtensions::GetLogger().LogWarning(message, "Skills");
  else
    engine::Log::Warning(message);
}
void Error(const std::string& message) {
  if (BaseGameContext::Instance())
    BaseGameContextExtensions::GetLogger().LogError(message, "Skills");
  else
    engine::Log::Error(message);
}
}  // namespace SkillLog
