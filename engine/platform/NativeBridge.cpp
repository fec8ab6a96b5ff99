/*
 * Maps class names to shared, read-only `NativeClass` objects, with the built-in class entered
 * during static initialisation. Callers get a handle from `FindClass` and invoke methods through
 * it by name; a failed lookup at either step throws.
 */
#include "engine/platform/NativeBridge.h"

#include "engine/loop/Player.h"
#include "engine/platform/AdNetworkPlugin.h"

namespace engine::NativeBridge {
namespace {

using ClassMap = std::map<std::string, std::shared_ptr<const NativeClass>>;

void RegisterBuiltIn() { AdNetworkPlugin::detail::Register(); }

// The map is a function-local static, so it is built on first use, even by another source file's
// static initialisation.
ClassMap& Classes() {
  static ClassMap classes;
  static const bool started = [] {
    AddResetHook([] {
      classes.clear();
      RegisterBuiltIn();
    });
    return true;
  }();
  (void)started;
  return classes;
}

// The built-in classes exist from the start.
[[maybe_unused]] const bool registered = (RegisterBuiltIn(), true);

}  // namespace

Result NativeClass::CallStatic(const std::string& method, const std::vector<Argument>& arguments) const {
  auto found = methods_.find(method);
  if (found == methods_.end()) throw NativeException("java.lang.NoSuchMethodError: " + name_ + "." + method);
  return found->second(arguments);
}

std::shared_ptr<const NativeClass> FindClass(const std::string& name) {
  auto found = Classes().find(name);
  if (found == Classes().end()) throw NativeException("java.lang.ClassNotFoundException: " + name);
  return found->second;
}

void RegisterClass(std::string name, std::map<std::string, Method> methods) {
  auto nativeClass = std::make_shared<const NativeClass>(name, std::move(methods));
  // The class took its own copy of the name above, so the name can be moved here. Only the map's
  // pointer is replaced: a handle already held keeps calling the old methods.
  Classes()[std::move(name)] = std::move(nativeClass);
}

void RemoveClass(const std::string& name) { Classes().erase(name); }

}  // namespace engine::NativeBridge
