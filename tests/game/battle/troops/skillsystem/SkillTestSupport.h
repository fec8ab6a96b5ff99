/*
 * Lets skill code run without a real troop behind it and makes what it did visible to a test.
 * FakeUnit fills the source, targeting, view and stat roles at once, answering mostly from public
 * fields that a test changes between checks. ProbeData creates ProbeActions, which report into the
 * Journal that the record refers to; the test owns that journal and must keep it alive as long as
 * records and actions use it.
 */
#pragma once
// Stand-ins for the data-driven skill tests: a unit that is not a troop, and
// a probe action that writes what happens to it into a journal.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/troops/skillsystem/actions/ActionFramework.h"

namespace skill_tests {

struct FakeUnit final : IActionSource, ITargetingSource, IActionSourceView, IStatHolder {
  bool ally = true;
  engine::Vector3 position;
  float width = 0.5f;
  double health = 100, maxHealth = 100, damage = 10;
  std::vector<std::string> triggers;

  bool IsAlly() const override { return ally; }
  int32_t SourceId() const override { return 7; }
  float Width() const override { return width; }
  engine::Vector3 Position() const override { return position; }
  float GetKillPositionX() const override { return ally ? 9.0f : -9.0f; }
  engine::Transform* SourceTransform() const override { return nullptr; }
  void SetAnimationTrigger(const std::string& trigger) override { triggers.push_back(trigger); }
  // Ignores which stat is asked for: speed or a crit multiplier reads the same number as damage.
  double GetStatValue(StatNames) override { return damage; }
  double Health() const override { return health; }
  double MaxHealth() const override { return maxHealth; }

  // Hands out pointers to this unit, so it has to outlive the actions made with them.
  ActionReferences References() { return {this, this, this, this, std::nullopt}; }
};

struct Journal {
  std::vector<std::string> events;
  int ticks = 0;
};

// Records "start <name>", its ticks and "cleanup <name>"; throws when asked.
struct ProbeData final : IActionData {
  ProbeData(Journal& journal, std::string name, bool throws = false)
      : journal(journal), name(std::move(name)), throws(throws) {}
  Journal& journal;
  std::string name;
  bool throws;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

class ProbeAction final : public AAction<ProbeData> {
 public:
  using AAction::AAction;
  void Update(float) override { ++_data.journal.ticks; }
  void Cleanup() override { _data.journal.events.push_back("cleanup " + _data.name); }

 protected:
  engine::Task<> Execute() override {
    // Written before the throw, so a failing probe still leaves its start in the journal.
    _data.journal.events.push_back("start " + _data.name);
    if (_data.throws) throw engine::InvalidOperation("probe " + _data.name + " fails");
    co_return;
  }
};

// Defined below ProbeAction because make_shared needs the complete type, and inline because the
// header goes into several test sources.
inline ActionPtr ProbeData::CreateAction(const ActionReferences& references, const Parameters& parameters) const {
  return std::make_shared<ProbeAction>(*this, references, parameters);
}

}  // namespace skill_tests
