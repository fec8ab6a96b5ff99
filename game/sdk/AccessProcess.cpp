/*
 * Saves the two access switches as preferences and tells listeners when the tester's button should
 * appear or go. SetTrustedUser sets both switches through SetAccess, which raises one of the two
 * events if the button's reported state calls for it.
 */
#include "game/sdk/AccessProcess.h"

#include "engine/io/Preferences.h"
#include "engine/loop/Player.h"
#include "game/sdk/SessionContext.h"

namespace AccessProcess {
namespace {

struct State {
  engine::Event<> instantiate;
  engine::Event<> dispose;
  bool buttonExists = false;
};

State& S() {
  static State state;
  return state;
}

// Runs during static initialisation; an engine reset then drops the subscribers, who must
// subscribe again.
[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] {
    S().instantiate.Clear();
    S().dispose.Clear();
    S().buttonExists = false;
  });
  return true;
}();

void CheckInstantiation() {
  // The flag changes only when the owner reports it, so a listener that builds the button must
  // call SetAccessButtonExists.
  if (S().buttonExists || !IsTrusted() || !HasAccess()) return;
  OrvanePimentra::AddOANSessionContextParameter("is_debugger_user", true);
  S().instantiate.Invoke();
}

void CheckDisposal() {
  if (S().buttonExists) S().dispose.Invoke();
}

}  // namespace

void SetTrustedUser(bool trusted) {
  engine::Preferences::SetInt("trustedUser", trusted ? 1 : 0);
  SetAccess(trusted);
}

void SetAccess(bool access) {
  engine::Preferences::SetInt("accessButton", access ? 1 : 0);
  if (IsTrusted() && access) CheckInstantiation();
  else CheckDisposal();
}

engine::Event<>& InstantiateAccessButton() { return S().instantiate; }
engine::Event<>& DisposeAccessButton() { return S().dispose; }
bool HasAccessButton() { return S().buttonExists; }
void SetAccessButtonExists(bool exists) { S().buttonExists = exists; }

}  // namespace AccessProcess
