/*
 * Builds the ad network's native class as a table of lambdas that `NativeBridge` looks up by
 * method name. Each one is wrapped by `Recorded`, which logs the call and then runs the body; the
 * bodies check their arguments through `BoolAt` and `TextAt` and share one `State`. `Register` has
 * to run before a lookup can find the class, and each run starts that state over. `Calls` and
 * `LastExtras` read the same state from outside.
 */
#include "engine/platform/AdNetworkPlugin.h"

#include <map>


namespace engine::AdNetworkPlugin {
namespace {

struct State {
  std::vector<Call> calls;
  std::string extras;
  bool testMode = false;
  bool verbose = false;
  std::map<std::string, std::string> parameters;
};

State& S() {
  static State state;
  return state;
}

// The index is tested before the type, so a missing argument and one of the wrong type end in the
// same exception; text such as "true" is not converted.
bool BoolAt(const std::vector<NativeBridge::Argument>& arguments, size_t index) {
  if (index >= arguments.size() || !std::holds_alternative<bool>(arguments[index]))
    throw NativeBridge::NativeException("java.lang.IllegalArgumentException: a boolean is expected");
  return std::get<bool>(arguments[index]);
}

// Hands back a reference into `arguments`, so a caller that keeps the text must copy it, as the
// assignments in `Register` do.
const std::string& TextAt(const std::vector<NativeBridge::Argument>& arguments, size_t index) {
  if (index >= arguments.size() || !std::holds_alternative<std::string>(arguments[index]))
    throw NativeBridge::NativeException("java.lang.IllegalArgumentException: a string is expected");
  return std::get<std::string>(arguments[index]);
}

// A method that records its call, then does `body`.
NativeBridge::Method Recorded(std::string name,
                              std::function<NativeBridge::Result(const std::vector<NativeBridge::Argument>&)> body) {
  return [name = std::move(name), body = std::move(body)](const std::vector<NativeBridge::Argument>& arguments) {
    // Recorded before the body runs, so a call whose arguments are then rejected with an exception
    // still appears in `Calls`.
    S().calls.push_back({name, arguments});
    return body(arguments);
  };
}

}  // namespace

void detail::Register() {
  // Assigned in place, so references handed out earlier by `Calls` and `LastExtras` stay valid and
  // show the emptied state.
  S() = {};
  using Args = std::vector<NativeBridge::Argument>;
  using R = NativeBridge::Result;
  NativeBridge::RegisterClass(
      kClassName,
      {{"isInitialized", Recorded("isInitialized", [](const Args&) -> R { return true; })},
       {"setHasUserConsent", Recorded("setHasUserConsent", [](const Args& a) -> R { return (BoolAt(a, 0), R{}); })},
       {"setDoNotSell", Recorded("setDoNotSell", [](const Args& a) -> R { return (BoolAt(a, 0), R{}); })},
       {"setExtraParameter", Recorded("setExtraParameter",
                                      [](const Args& a) -> R {
                                        // The right side is evaluated first, so a missing value
                                        // throws before the key is inserted. A repeated key
                                        // overwrites its earlier value.
                                        S().parameters[TextAt(a, 0)] = TextAt(a, 1);
                                        return {};
                                      })},
       {"setExtraParameters", Recorded("setExtraParameters",
                                       [](const Args& a) -> R {
                                         // Replaces the previous text whole and leaves
                                         // `parameters` alone; the debug summary does not show it.
                                         S().extras = TextAt(a, 0);
                                         return {};
                                       })},
       {"setVerboseLogging", Recorded("setVerboseLogging",
                                      [](const Args& a) -> R {
                                        S().verbose = BoolAt(a, 0);
                                        return {};
                                      })},
       {"setTestMode", Recorded("setTestMode",
                                [](const Args& a) -> R {
                                  S().testMode = BoolAt(a, 0);
                                  return {};
                                })},
       {"logSdkDebugInfo", Recorded("logSdkDebugInfo", [](const Args&) -> R {
          std::string summary = "YxoPlugin initialized=true testMode=" + std::string(S().testMode ? "true" : "false") +
                                " verbose=" + (S().verbose ? "true" : "false");
          // The map yields its keys in sorted order, whatever the order of the calls: b=2 set
          // before a=1 still ends the text with " a=1 b=2".
          for (const auto& [key, value] : S().parameters) summary += " " + key + "=" + value;
          return summary;
        })}});
}

const std::vector<Call>& Calls() { return S().calls; }
const std::string& LastExtras() { return S().extras; }

}  // namespace engine::AdNetworkPlugin
