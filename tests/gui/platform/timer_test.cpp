// The virtual clock fires every window's timers in time order, through modal runs too.
#include <gtest/gtest.h>

#include "gui/platform/test_windows.h"
#include "harness/drive.h"
#include "harness/harness.h"

namespace nivora {
namespace {

using harness::Harness;
using test::ProbeWindow;
using test::SampleTemplate;

// Counts exact matches only, so "timer 1" does not count an entry such as "timer 10".
int Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// The ticks fall at 100, 200, 300 and 400, so 499 ms give four; the one further millisecond
// reaches the fifth at exactly 500.
TEST(VirtualClock, A100msTimerTicksFiveTimesIn500ms) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    w->SetTimer(1, 100);
    h.Clock().Advance(499);
    EXPECT_EQ(Count(w->log, "timer 1"), 4);
    h.Clock().Advance(1);
    EXPECT_EQ(Count(w->log, "timer 1"), 5);
    EXPECT_EQ(h.Clock().Now(), 500);
}

TEST(VirtualClock, TimersOfTwoWindowsFireInTimeOrder) {
    Harness h;
    std::vector<std::string> order;
    auto* a = new ProbeWindow(SampleTemplate(901));
    auto* b = new ProbeWindow(SampleTemplate(902));
    // Now() inside a handler is the due time of that tick, not the 300 that Advance is heading
    // for; the expected stamps rely on this.
    a->onTimer = [&](ProbeWindow&, int id) {
        order.push_back("a" + std::to_string(id) + "@" + std::to_string(h.Clock().Now()));
    };
    b->onTimer = [&](ProbeWindow&, int id) {
        order.push_back("b" + std::to_string(id) + "@" + std::to_string(h.Clock().Now()));
    };
    a->CreateModeless();
    b->CreateModeless();
    a->SetTimer(1, 100);
    b->SetTimer(7, 150);
    b->SetTimer(8, 50);
    h.Clock().Advance(300);
    // Equal due times keep the order in which the timers were set.
    const std::vector<std::string> expected = {"b8@50",  "a1@100", "b8@100", "b7@150",
                                               "b8@150", "a1@200", "b8@200", "b8@250",
                                               "a1@300", "b7@300", "b8@300"};
    EXPECT_EQ(order, expected);
}

TEST(VirtualClock, KillAndRestartFromInsideAHandler) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    int ticks = 0;
    // The id test matters in the second half, where timer 2 calls the same callback and must not
    // change the count.
    w->onTimer = [&](ProbeWindow& self, int id) {
        if (id != 1) return;
        if (++ticks == 2) self.KillTimer(1);
    };
    w->CreateModeless();
    w->SetTimer(1, 100);
    h.Clock().Advance(1000);
    // 1000 ms would allow ten ticks; the kill inside the second one stops the rest.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(h.Clock().HasTimer(*w, 1));
    // Setting a running timer again starts its interval anew.
    w->SetTimer(2, 100);
    h.Clock().Advance(60);
    // Set again after 60 ms, the timer is due 100 ms from here. The next 60 ms pass the old due
    // time without a tick, and the last 40 reach the new one.
    w->SetTimer(2, 100);
    h.Clock().Advance(60);
    EXPECT_EQ(Count(w->log, "timer 2"), 0);
    h.Clock().Advance(40);
    EXPECT_EQ(Count(w->log, "timer 2"), 1);
}

// The modal handler advances the clock while the outer Advance is still inside the opener's tick.
// The clock goes from 100 to 450 there, and the outer call must not set it back to its own target
// of 100.
TEST(VirtualClock, OtherTimersKeepTickingDuringAModalRunOpenedByATick) {
    Harness h;
    auto* background = new ProbeWindow(SampleTemplate(901));
    auto* opener = new ProbeWindow(SampleTemplate(902));
    background->CreateModeless();
    opener->CreateModeless();
    int result = 0;
    opener->onTimer = [&](ProbeWindow& self, int) {
        // Only the tick at 100 opens a dialog; the later one counted at the end must not start
        // another run.
        if (h.Clock().Now() != 100) return;
        ProbeWindow modal(SampleTemplate(903));
        result = modal.RunModal(&self);
    };
    // Set before the background timer, so the opener ticks first at 100 while the background tick
    // of the same time is still due.
    opener->SetTimer(1, 100);
    background->SetTimer(1, 100);
    h.User().OnModal([&](ui::Dialog& d) {
        h.Clock().Advance(350);  // 100 -> 450
        d.EndDialog(5);
    });
    h.Clock().Advance(100);
    EXPECT_EQ(result, 5);
    EXPECT_EQ(h.Clock().Now(), 450);
    EXPECT_EQ(std::count(background->log.begin(), background->log.end(), "timer 1"),
              4);  // 100..400
    EXPECT_EQ(std::count(opener->log.begin(), opener->log.end(), "timer 1"), 1);
    // The opener's timer runs on from where its handler returned, without the missed ticks.
    h.Clock().Advance(100);
    EXPECT_EQ(std::count(opener->log.begin(), opener->log.end(), "timer 1"), 2);
}

// DestroyWindow called from the window's own hook puts the deletion off until the hook has
// returned. Both timers must go with the window, though timer 2 is already due at the same moment.
TEST(VirtualClock, AWindowThatDestroysItselfOnItsTickIsDeletedAfterTheTick) {
    Harness h;
    bool deleted = false;
    auto* w = new ProbeWindow(SampleTemplate(), &deleted);
    w->onTimer = [&](ProbeWindow& self, int) {
        self.DestroyWindow();
        EXPECT_FALSE(deleted) << "deleted while its own handler was running";
        self.log.push_back("after destroy");  // still safe to touch inside the handler
    };
    w->CreateModeless();
    w->SetTimer(1, 100);
    w->SetTimer(2, 100);  // due at the same time; must not fire on a deleted window
    h.Clock().Advance(1000);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(h.Clock().ActiveTimerCount(), 0);
    EXPECT_TRUE(harness::Windows().empty());
}

}  // namespace
}  // namespace nivora
