#pragma once
// What the tutorials ask of the skill-tree screen: its skill buttons (the
// rows' buttons, row by row, as they stand when asked), whether a button's
// skill is the current one of its row and affordable, the skill's id, and
// whether the tree's scroll view is still moving.
#include <string>
#include <vector>

#include "engine/ui/Button.h"

class ISkillTreePort {
 public:
  virtual ~ISkillTreePort() = default;
  virtual std::vector<engine::Button*> SkillButtons() const = 0;
  virtual bool IsCurrentAndAffordable(const engine::Button& skill) const = 0;
  virtual std::string SkillId(const engine::Button& skill) const = 0;
  virtual bool IsScrolling() const = 0;
};
