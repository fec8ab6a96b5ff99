#pragma once
// A floating damage or heal number (a pooled object): it shows an amount with
// one decimal and pops again when more joins the number it shows.
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class FlyingNumber final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Animator> _animator;

  void SetText(double amount);
  void Retrigger();
};
