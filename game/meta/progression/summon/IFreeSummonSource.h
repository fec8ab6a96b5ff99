#pragma once
// What the menu's nudges ask of the summons: whether a summon can be had for
// free right now. The summon manager implements it; without one there is none.
class IFreeSummonSource {
 public:
  virtual ~IFreeSummonSource() = default;
  virtual bool HasFreeSummonUp() const = 0;
};
