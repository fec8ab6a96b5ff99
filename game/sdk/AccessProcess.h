#pragma once
// Tester access: the gate's reads (game/core/platform/AccessGate.h), the
// switches that open and close it, and the tester's access button.
#include "engine/event/Event.h"
#include "game/core/platform/AccessGate.h"

namespace AccessProcess {

void SetTrustedUser(bool trusted);
void SetAccess(bool access);

// Raised when the tester's access button should appear or go away.
engine::Event<>& InstantiateAccessButton();
engine::Event<>& DisposeAccessButton();
// Whether the access button currently exists (its owner reports it).
bool HasAccessButton();
void SetAccessButtonExists(bool exists);

}  // namespace AccessProcess
