#pragma once
// The bridge to the phone's native classes: a class is found by its full name
// and its static methods are called by name with boolean and text arguments,
// answering nothing, a boolean or a text. Native classes do not exist on this
// machine, so the stand-ins register theirs here; a class nobody registered is
// absent, as a library left out of the build would be.
//
// `FindClass` of an absent class and a call of a method the class lacks throw
// `NativeException`, as the platform's bridge does; callers catch it.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine::NativeBridge {

using Argument = std::variant<bool, std::string>;
using Result = std::variant<std::monostate, bool, std::string>;
using Method = std::function<Result(const std::vector<Argument>&)>;

class NativeException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NativeClass {
 public:
  NativeClass(std::string name, std::map<std::string, Method> methods)
      : name_(std::move(name)), methods_(std::move(methods)) {}
  const std::string& Name() const { return name_; }
  Result CallStatic(const std::string& method, const std::vector<Argument>& arguments = {}) const;

 private:
  std::string name_;
  std::map<std::string, Method> methods_;
};

// The handle stays valid after the class is removed (the platform's handles
// keep their class loaded).
std::shared_ptr<const NativeClass> FindClass(const std::string& name);
// Replaces a class of the same name. An engine reset removes every class and
// registers the built-in stand-ins again (the ad network's plug-in).
void RegisterClass(std::string name, std::map<std::string, Method> methods);
void RemoveClass(const std::string& name);

}  // namespace engine::NativeBridge
