#include "platform/MultimediaTimer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/Clock.h"

namespace platform {
namespace {

using Steady = std::chrono::steady_clock;

// How often a timer waiting on an installed source looks whether the
// monotonic clock is back.
constexpr std::chrono::milliseconds kSourceRecheck{10};
// A source set far ahead (a test's) runs no more of the skipped ticks.
constexpr uint64_t kMaxOwedTicks = 1000;

struct Timer {
  uint32_t periodMs = 0;
  std::mutex mutex;
  std::condition_variable wake;  // to the timer's thread: stop, or ticks owed
  std::condition_variable ran;   // to RunTimersDueOn: the owed ticks have run
  bool stop = false;
  uint64_t owed = 0;
  // The schedule on an installed source, in its milliseconds.
  const ClockSource* source = nullptr;
  uint64_t due = 0;
  std::thread thread;
};

std::mutex g_timersMutex;
std::map<uint32_t, std::shared_ptr<Timer>> g_timers;
uint32_t g_lastId = 0;

// On the monotonic clock ticks fall on whole periods from the start; ticks
// missed while a callback ran long are dropped, not run in a burst. While a
// source is installed the thread runs only the ticks RunTimersDueOn owes it.
void RunTimer(const std::shared_ptr<Timer>& timer, uint32_t id, TimerCallback proc, void* user) {
  const auto period = std::chrono::milliseconds(timer->periodMs);
  const auto woken = [&] { return timer->stop || timer->owed > 0; };
  auto due = Steady::now() + period;
  std::unique_lock<std::mutex> lock(timer->mutex);
  for (;;) {
    bool realTick = false;
    if (CurrentClockSource() != nullptr) {
      timer->wake.wait_for(lock, kSourceRecheck, woken);
      due = Steady::now() + period;
    } else {
      timer->source = nullptr;  // a source installed again starts the periods afresh
      realTick = !timer->wake.wait_until(lock, due, woken) && CurrentClockSource() == nullptr;
    }
    if (timer->stop) return;
    if (!realTick && timer->owed == 0) continue;
    lock.unlock();
    proc(id, user);
    lock.lock();
    if (realTick) {
      due += period;
      const auto now = Steady::now();
      if (due < now) due += (now - due) / period * period + period;
    } else if (--timer->owed == 0) {
      timer->ran.notify_all();
    }
  }
}

}  // namespace

uint32_t SetTimerEvent(uint32_t periodMs, uint32_t /*resolutionMs*/, TimerCallback proc, void* user) {
  if (periodMs == 0 || proc == nullptr) return 0;
  auto timer = std::make_shared<Timer>();
  timer->periodMs = periodMs;
  if (ClockSource* source = CurrentClockSource(); source != nullptr) {
    timer->source = source;
    timer->due = source->NowMs64() + periodMs;
  }
  std::lock_guard<std::mutex> lock(g_timersMutex);
  uint32_t id = g_lastId;
  do {
    ++id;
  } while (id == 0 || g_timers.count(id) != 0);
  try {
    timer->thread = std::thread([timer, id, proc, user] { RunTimer(timer, id, proc, user); });
  } catch (const std::system_error&) {
    return 0;
  }
  g_lastId = id;
  g_timers.emplace(id, std::move(timer));
  return id;
}

bool KillTimerEvent(uint32_t id) {
  std::shared_ptr<Timer> timer;
  {
    std::lock_guard<std::mutex> lock(g_timersMutex);
    auto it = g_timers.find(id);
    if (it == g_timers.end()) return false;
    timer = std::move(it->second);
    g_timers.erase(it);
  }
  {
    std::lock_guard<std::mutex> lock(timer->mutex);
    timer->stop = true;
  }
  timer->wake.notify_all();
  timer->ran.notify_all();
  if (timer->thread.get_id() == std::this_thread::get_id()) {
    timer->thread.detach();  // the thread holds the timer until it returns
  } else {
    timer->thread.join();
  }
  return true;
}

// Timers run one after another in the order of their ids, so what their
// callbacks do lands in the same order every run.
void RunTimersDueOn(ClockSource& source) {
  std::vector<std::shared_ptr<Timer>> timers;
  {
    std::lock_guard<std::mutex> lock(g_timersMutex);
    if (g_timers.empty()) return;
    for (const auto& entry : g_timers) timers.push_back(entry.second);
  }
  const uint64_t now = source.NowMs64();
  for (const std::shared_ptr<Timer>& timer : timers) {
    std::unique_lock<std::mutex> lock(timer->mutex);
    if (timer->source != &source) {
      timer->source = &source;
      timer->due = now + timer->periodMs;
      continue;
    }
    if (timer->stop || now < timer->due) continue;
    const uint64_t ticks = (now - timer->due) / timer->periodMs + 1;
    timer->due += ticks * timer->periodMs;
    timer->owed = std::min(ticks, kMaxOwedTicks);
    timer->wake.notify_all();
    timer->ran.wait(lock, [&] { return timer->owed == 0 || timer->stop; });
  }
}

}  // namespace platform
