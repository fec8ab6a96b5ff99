/*
 * Collects options from the registered containers and works out the order to list them in.
 * `ShownOptions` asks the containers again on each call and caches nothing, and `Find` searches
 * that fresh result. The containers and the initialised flag share one state.
 */
#include "engine/platform/DebugConsole.h"

#include <algorithm>

#include "engine/loop/Player.h"

namespace engine::DebugConsole {

namespace {
struct State {
  std::vector<std::shared_ptr<IOptionContainer>> containers;
  bool initialized = false;
};
State& S() {
  static State state;
  static const bool registered = (AddResetHook([] { state = {}; }), true);
  (void)registered;
  return state;
}
}  // namespace

void AddOptionContainer(std::shared_ptr<IOptionContainer> container) {
  // Null is dropped here because `ShownOptions` dereferences each container unchecked.
  if (container) S().containers.push_back(std::move(container));
}

const std::vector<std::shared_ptr<IOptionContainer>>& OptionContainers() { return S().containers; }

void Initialize() { S().initialized = true; }
bool IsInitialized() { return S().initialized; }

std::vector<Option> ShownOptions() {
  std::vector<Option> options;
  for (const auto& container : S().containers)
    for (Option& option : container->Options()) options.push_back(std::move(option));
  std::vector<std::string> categories;
  for (const Option& option : options)
    if (std::find(categories.begin(), categories.end(), option.category) == categories.end())
      categories.push_back(option.category);
  // A rank is the category's place in order of first appearance: options B/5, A/1, B/2 give B rank
  // 0 and A rank 1, so they list as B/2, B/5, A/1.
  const auto rank = [&categories](const Option& option) {
    return std::find(categories.begin(), categories.end(), option.category) - categories.begin();
  };
  std::stable_sort(options.begin(), options.end(), [&rank](const Option& a, const Option& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return a.sortOrder < b.sortOrder;
  });
  return options;
}

std::optional<Option> Find(const std::string& name) {
  // When several options match, the first in shown order wins, whether by name or by display name.
  for (Option& option : ShownOptions())
    if (option.name == name || option.Shown() == name) return std::move(option);
  return std::nullopt;
}

}  // namespace engine::DebugConsole
