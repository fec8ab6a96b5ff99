#pragma once
// A view with a root transform (item, reward, currency, stat and skill views),
// and the staggered pop-in of a row of them.
#include <vector>

#include "engine/core/Object.h"

class IViewRoot {
 public:
  virtual ~IViewRoot() = default;
  virtual engine::Transform* Root() = 0;
};

namespace IViewRootExtension {
// Each view's root pops in from half size to its current scale over 0.3 s
// (out-quart), `delayBetween` seconds after the one before. A pop-in still
// running from an earlier call is completed first.
void DoChain(const std::vector<IViewRoot*>& views, float delayBetween);
}  // namespace IViewRootExtension
