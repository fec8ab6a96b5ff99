/*
 * Both delays check the token before the length, so a cancelled token wins even over a zero delay,
 * and the exception ends up in the returned task.
 */
#include "engine/async/Waits.h"

#include "engine/time/DateTime.h"

namespace engine {

Task<> Delay(int32_t milliseconds, CancellationToken token) {
  token.ThrowIfCancellationRequested();
  if (milliseconds <= 0) co_return;
  using detail::TimeBase;
  // At real time 10.0, a delay of 250 gives a due time of 10.25.
  co_await detail::TimedWait(TimeBase::Real,
                             detail::Scheduler::Now(TimeBase::Real) + milliseconds / 1000.0,
                             std::move(token));
}

Task<> Delay(TimeSpan span, CancellationToken token) {
  token.ThrowIfCancellationRequested();
  if (span.Ticks() <= 0) co_return;
  using detail::TimeBase;
  co_await detail::TimedWait(TimeBase::Real, detail::Scheduler::Now(TimeBase::Real) + span.TotalSeconds(),
                             std::move(token));
}

}  // namespace engine
