#pragma once
// Tester access. Two preferences, "trustedUser" and "accessButton" (1 = on),
// open the tester gate; every cheat and debug tool shows only while both hold.
// In a build without BRASSMOOR_DEBUG_TOOLS the gate is closed whatever the
// preferences say, so a player cannot unlock cheats by editing a file.
#include "engine/event/Event.h"

namespace AccessProcess {

bool HasAccess();
bool IsTrusted();
void SetTrustedUser(bool trusted);
void SetAccess(bool access);

// Raised when the tester's access button should appear or go away.
engine::Event<>& InstantiateAccessButton();
engine::Event<>& DisposeAccessButton();
// Whether the access button currently exists (its owner reports it).
bool HasAccessButton();
void SetAccessButtonExists(bool exists);

}  // namespace AccessProcess
