#pragma once
// Periodic timers: each runs its callback on a thread of its own, every
// period, until it is killed.
#include <cstdint>

namespace platform {

class ClockSource;

using TimerCallback = void (*)(uint32_t id, void* user);

// Calls `proc` every `periodMs` milliseconds, the first time one period from
// now; the resolution is taken as a hint. The timer's id, or 0 when the
// period is 0 or the thread cannot start. While a clock source is installed
// (SetClockSource) the periods are that source's milliseconds, and its ticks
// come only as passes begin (RunTimersDueOn), so that a scripted run sees
// them at the same passes however loaded the machine is.
uint32_t SetTimerEvent(uint32_t periodMs, uint32_t resolutionMs, TimerCallback proc, void* user);
// Stops the timer; a callback that is running has returned when this does
// (unless the callback itself kills its timer). False for an unknown id.
bool KillTimerEvent(uint32_t id);

// Runs, each on its timer's thread, every tick that `source`'s time has made
// due since the last call, and returns once they have run; a timer set while
// another clock was in use starts its periods here. A callback must not wait
// for the thread that calls this.
void RunTimersDueOn(ClockSource& source);

}  // namespace platform
