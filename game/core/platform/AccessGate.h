#pragma once
// The tester gate's two reads, on their own so that every floor from the
// clock up can ask it: two preferences, "trustedUser" and "accessButton"
// (1 = on), open it; every cheat and debug tool acts only while both hold. In a
// build without BRASSMOOR_DEBUG_TOOLS the gate is closed whatever the
// preferences say, so a player cannot unlock cheats by editing a file. The
// SDK's side of tester access (setting the flags, the access button and its
// events) is in game/sdk/AccessProcess.h.

namespace AccessProcess {

bool HasAccess();
bool IsTrusted();

}  // namespace AccessProcess
