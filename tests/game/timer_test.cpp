/*
 * Drives the platform Timer through tables of enable, disable and interval changes at
 * whole-millisecond times, records the poll times at which Poll reports a tick, and compares them
 * with the expected list. A tick falls a full interval after creation, after enabling a stopped
 * timer, or after changing to a different interval. Late polls tick once and keep the original
 * grid, and a stopped timer or interval zero never ticks. A last test checks NextDue against the
 * same rules.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "platform/timer.h"
#include "tests/support/time_print.h"

namespace cirrolux {
namespace {

using std::chrono::milliseconds;

// The table's times and intervals are whole milliseconds from the clock's start.
TimePointMs At(uint64_t ms) { return TimePointMs(milliseconds(ms)); }

// Value is read only for Interval operations, as the new interval in milliseconds.
struct TimerOp {
  enum Kind { Enable, Disable, Interval };
  uint64_t At;
  Kind Kind;
  uint32_t Value = 0;
};

struct TimerCase {
  std::string Name;
  uint32_t Interval;
  bool EnabledAtZero;
  std::vector<TimerOp> Ops;
  std::vector<uint64_t> Polls;  // empty: every millisecond up to 500
  std::vector<uint64_t> Ticks;
};

// Applies the operations at their times and polls at the given times (each operation before the
// poll of its millisecond); returns the times the timer ticked.
std::vector<uint64_t> TickTimes(const TimerCase& c) {
  // The timer is created at time 0, so its first period is measured from there.
  Timer timer(milliseconds(c.Interval), c.EnabledAtZero, At(0));
  std::vector<uint64_t> polls = c.Polls;
  if (polls.empty())
    for (uint64_t t = 0; t <= 500; ++t) polls.push_back(t);
  std::vector<uint64_t> ticks;
  size_t next = 0;
  for (uint64_t now : polls) {
    // Operations due at or before this poll are applied first, in table order. Each is stamped
    // with its own time rather than the poll's, so an enable at 25 starts its period at 25.
    for (; next < c.Ops.size() && c.Ops[next].At <= now; ++next) {
      const TimerOp& op = c.Ops[next];
      if (op.Kind == TimerOp::Interval) {
        timer.SetInterval(milliseconds(op.Value), At(op.At));
      } else {
        timer.SetEnabled(op.Kind == TimerOp::Enable, At(op.At));
      }
    }
    if (timer.Poll(At(now))) ticks.push_back(now);
  }
  return ticks;
}

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.Name; }

class TimerRules : public testing::TestWithParam<TimerCase> {};

TEST_P(TimerRules, TicksWhenDue) { EXPECT_EQ(TickTimes(GetParam()), GetParam().Ticks); }

// Enabling a stopped timer at 25 gives 125, 225 and on, while disabling at 190 and enabling at 195
// drops the part period and gives 295. A new interval of 130 set at 50 gives 180, 310, 440. An
// interval of 150 set while stopped counts from the enable at 200, giving 350 and 500. First
// polled at 350, the timer ticks once, then waits for 400 on the original grid.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerRules,
    testing::Values(
        TimerCase{"RunsFromCreation", 100, true, {}, {}, {100, 200, 300, 400, 500}},
        TimerCase{"IntervalZeroNeverTicks", 0, true, {{50, TimerOp::Enable}}, {}, {}},
        TimerCase{"StoppedNeverTicks", 100, false, {}, {}, {}},
        TimerCase{"EnablingStoppedStartsFullPeriod",
                  100,
                  false,
                  {{25, TimerOp::Enable}},
                  {},
                  {125, 225, 325, 425}},
        TimerCase{"EnablingRunningKeepsItsPeriod",
                  100,
                  true,
                  {{50, TimerOp::Enable}},
                  {},
                  {100, 200, 300, 400, 500}},
        TimerCase{"DisablingStops", 100, true, {{150, TimerOp::Disable}}, {}, {100}},
        TimerCase{"DisablingStoppedChangesNothing",
                  100,
                  true,
                  {{150, TimerOp::Disable}, {170, TimerOp::Disable}, {180, TimerOp::Enable}},
                  {},
                  {100, 280, 380, 480}},
        TimerCase{"ReenablingLosesThePartPeriod",
                  100,
                  true,
                  {{190, TimerOp::Disable}, {195, TimerOp::Enable}},
                  {},
                  {100, 295, 395, 495}},
        // A loop that polls late, as one waiting for the screen does, keeps the timer's pace.
        TimerCase{"LatePollsKeepTheSchedule",
                  100,
                  true,
                  {},
                  {105, 200, 316, 401, 499, 500},
                  {105, 200, 316, 401, 500}},
        TimerCase{"MoreThanAPeriodLateTicksOnceThenFollowsTheGrid",
                  100,
                  true,
                  {},
                  {350, 351, 399, 400, 450, 500},
                  {350, 400, 500}},
        TimerCase{"NewIntervalOnRunningStartsFullPeriod",
                  100,
                  true,
                  {{50, TimerOp::Interval, 130}},
                  {},
                  {180, 310, 440}},
        TimerCase{"SameIntervalOnRunningKeepsItsPeriod",
                  100,
                  true,
                  {{50, TimerOp::Interval, 100}},
                  {},
                  {100, 200, 300, 400, 500}},
        TimerCase{
            "IntervalZeroOnRunningStopsTicks", 100, true, {{150, TimerOp::Interval, 0}}, {}, {100}},
        TimerCase{"IntervalOnStoppedWaitsForEnable",
                  100,
                  false,
                  {{50, TimerOp::Interval, 150}, {200, TimerOp::Enable}},
                  {},
                  {350, 500}}),
    [](const testing::TestParamInfo<TimerCase>& info) { return info.param.Name; });

// NextDue is empty while stopped or at interval zero; enabling at 1000 with a 40 ms interval puts
// it at 1040.
TEST(Timer, ReportsWhenItIsDue) {
  Timer timer(milliseconds(40), false, At(0));
  EXPECT_FALSE(timer.NextDue().has_value());
  timer.SetEnabled(true, At(1000));
  EXPECT_EQ(timer.NextDue(), At(1040));
  timer.SetInterval(milliseconds(0), At(1010));
  EXPECT_FALSE(timer.NextDue().has_value());
}

}  // namespace
}  // namespace cirrolux
