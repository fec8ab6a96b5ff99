/*
 * Defines the one shared logger object, which discards whatever it is given.
 */
#include "game/server/transport/ILogger.h"

namespace Cairn {

NullLogger NullLogger::Instance;

}  // namespace Cairn
