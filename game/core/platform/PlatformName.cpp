/*
 * Maps the engine's platform value to a fixed name; a value matching no case also gives
 * "LinuxPlayer". The returned views point at string literals, so they stay valid.
 */
#include "game/core/platform/PlatformName.h"

#include "engine/loop/Application.h"

std::string_view PlatformName() {
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android: return "Android";
    case engine::RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case engine::RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case engine::RuntimePlatform::LinuxPlayer: break;
  }
  return "LinuxPlayer";
}
