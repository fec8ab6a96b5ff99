#pragma once
// A sequence: tweens and callbacks placed on one timeline. `Append` puts a
// tween after everything so far, `Join` starts it with the tween appended or
// inserted last, `Insert` at a time; intervals leave gaps. The tweens placed in
// a sequence are moved by it alone: they no longer play on their own, and a
// nested tween with endless loops counts as one loop. A sequence is not eased
// unless asked (linear), and ignores speed basing.
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class SequenceCore : public TweenCore {
 public:
  struct Entry {
    float at = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
  };
  std::vector<Entry> entries;
  float lastStart = 0;  // where the last placed tween starts, for Join

  SequenceCore() { ease = Ease::Linear; }
  void Place(float at, std::shared_ptr<TweenCore> tween);
  void Kill() override;
  void Rewind() override;

 protected:
  void Apply(float eased, int32_t loopIndex) override;

 private:
  float previousTime_ = -1;
  int32_t currentLoop_ = 0;
};
}  // namespace detail

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(core) {}

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  std::shared_ptr<detail::SequenceCore> Seq() const;
};

}  // namespace engine
