#pragma once
// Copies one authored value onto one UI target. A refresher whose target or
// value is not set (or whose target was destroyed) changes nothing.

class IUIRefresher {
 public:
  virtual ~IUIRefresher() = default;
  virtual void Refresh() = 0;
};

// A refresher of a target of type Target (held by handle) from a value source
// of type Variable.
template <class Target, class Variable>
class UIRefresherBase : public IUIRefresher {
 public:
  UIRefresherBase() = default;
  UIRefresherBase(Target target, Variable variable)
      : _target(std::move(target)), _variable(std::move(variable)) {}

  Target _target{};
  Variable _variable{};
};
