#pragma once
// A coin burst pays `numberCoins` battle coins where it appears, then goes.
#include <cstdint>

#include "engine/core/Object.h"

class CoinBurst final : public engine::Behaviour {
 public:
  int32_t numberCoins = 5;

 protected:
  void Start() override;
};
