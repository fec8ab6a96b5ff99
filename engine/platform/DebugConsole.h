#pragma once
// The on-device debug console, as a local stand-in. The game adds option
// containers; the console lists their editable properties (switches, whole
// numbers, read-only numbers) and their actions without arguments, grouped
// by category and ordered by sort order, under their display names. Tests
// read what it shows and edit or press an option as a tester does. Emptied
// by an engine reset.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::DebugConsole {

struct Option {
  enum class Kind { Switch, Integer, ReadOnlyNumber, Action };
  Kind kind = Kind::Action;
  std::string name;
  std::string displayName;  // the name when empty
  std::string category;
  int32_t sortOrder = 0;
  // By kind: a switch reads and writes a bool, an integer an int, a read-only
  // number only reads; an action runs.
  std::function<bool()> getSwitch;
  std::function<void(bool)> setSwitch;
  std::function<int32_t()> getInteger;
  std::function<void(int32_t)> setInteger;
  std::function<double()> getNumber;
  std::function<void()> run;

  const std::string& Shown() const { return displayName.empty() ? name : displayName; }
};

class IOptionContainer {
 public:
  virtual ~IOptionContainer() = default;
  virtual std::vector<Option> Options() = 0;
};

void AddOptionContainer(std::shared_ptr<IOptionContainer> container);
const std::vector<std::shared_ptr<IOptionContainer>>& OptionContainers();
// The console opens on its gesture once initialised.
void Initialize();
bool IsInitialized();

// Every option of every container, as the console lists them: categories in
// order of first appearance, then sort order, then the containers' order.
std::vector<Option> ShownOptions();
// The shown option of that name or display name; none when absent.
std::optional<Option> Find(const std::string& name);

}  // namespace engine::DebugConsole
