// The clicks on the host's Next button against hosts that do what real installers do: a
// Next button that is disabled or hidden (a licence page, a check that refuses), a host
// that never reports its installing step, a modal question of the host, a click wanted
// while the host still handles an earlier one. The clicks end or wait; the form stays
// responsive, and the exports work as usual afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/HostNextClicks.h"
#include "tests/ScriptedHost.h"

namespace dw::testing {
namespace {

constexpr int kConfiguration = 2;
constexpr int kInstallation = 3;
constexpr int kFinalisation = 4;

class HostNextClicksTest : public ScriptedHostTest {
 protected:
  // To the destination page, then "Install": the clicks begin when the header has slid.
  void Install() {
    GoToStage(2, 1);
    Press("Button3");
  }
  std::u16string StatusLine() { return Get<TLabel>("Label42").Text(); }
  // After the clicks have ended: the outcome and progress still work as usual.
  void ExpectExportsStillWork() {
    func06("Copying files", "data1.pak", 1, 2);
    EXPECT_EQ(StatusLine(), u"Copying files");
    func05();
    func07(1);
    sim.Advance(400);
    EXPECT_EQ(Stages().TabIndex(), kFinalisation);
  }
};

// A host ignores clicks on a Next button that is disabled or hidden: the clicks stop there,
// before or after some clicks, and nothing spins.
struct RefusingCase {
  const char* what;
  int refuseAtClick;  // 0: already before "Install"
  bool hide;          // hidden rather than disabled
  int clicks;
  // A Next disabled before "Install" (the host refuses the directory) greys "Install": the
  // form stays on the destination page.
  bool staysOnDestination = false;
};

class RefusingNextTest : public HostNextClicksTest,
                         public ::testing::WithParamInterface<RefusingCase> {};

TEST_P(RefusingNextTest, ClicksStopAndTheFormGoesOn) {
  const RefusingCase& c = GetParam();
  StartWizard();
  auto refuse = [&] {
    if (c.hide) {
      sim.Window(next)->visible = false;
    } else {
      sim.EnableWindow(next, false);
    }
  };
  if (c.refuseAtClick == 0) refuse();
  onNextClick = [&](int click) {
    if (click == c.refuseAtClick) refuse();
  };
  Install();
  sim.Advance(2000);
  EXPECT_EQ(nextClicks, c.clicks);
  EXPECT_EQ(sim.pumpsCutShort, 0);
  if (c.staysOnDestination) {
    EXPECT_EQ(Stages().TabIndex(), kConfiguration);
    EXPECT_FALSE(Get<TButton>("Button3").Enabled());
  } else {
    EXPECT_EQ(Stages().TabIndex(), kInstallation);
    EXPECT_FALSE(sim.debugOutput.empty());
  }
  ExpectExportsStillWork();
  EXPECT_EQ(nextClicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusingNextTest,
                         ::testing::Values(RefusingCase{"DisabledBeforeInstall", 0, false, 0, true},
                                           RefusingCase{"LicencePageDisablesNext", 2, false, 2},
                                           RefusingCase{"HiddenBeforeInstall", 0, true, 0},
                                           RefusingCase{"HiddenOnTheThirdClick", 3, true, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

// A host that never calls func05: a bounded number of clicks, then the form waits on the
// Installation stage, responsive, with no timer left behind for the clicks.
TEST_F(HostNextClicksTest, AHostThatNeverReportsInstallingGetsABoundedNumberOfClicks) {
  StartWizard();
  Install();
  sim.Advance(2000);
  EXPECT_EQ(nextClicks, HostNextClicks::kMaxInstallClicks);
  EXPECT_EQ(Stages().TabIndex(), kInstallation);
  const int timers = sim.TimerCount();
  sim.Advance(10'000);
  EXPECT_EQ(nextClicks, HostNextClicks::kMaxInstallClicks);
  EXPECT_EQ(sim.TimerCount(), timers);
  ExpectExportsStillWork();
}

// A modal question of the host (its wizard window disabled) when the clicks are due: no
// click until the host is enabled again, then the clicks go on; a host that closes during
// the question gets none.
TEST_F(HostNextClicksTest, NoClickWhileTheHostAsksAQuestion) {
  StartWizard();
  onNextClick = [](int click) {
    if (click == 2) func05();
  };
  GoToStage(2, 1);
  sim.EnableWindow(wizard, false);  // "Exit setup?" is open
  Press("Button3");
  sim.Advance(3000);
  EXPECT_EQ(nextClicks, 0);
  EXPECT_EQ(Stages().TabIndex(), kInstallation);

  sim.EnableWindow(wizard, true);  // "No": the host goes on
  sim.Advance(HostNextClicks::kRetryMs + 10);
  EXPECT_EQ(nextClicks, 2);
  sim.Advance(2000);
  EXPECT_EQ(nextClicks, 2);
}

TEST_F(HostNextClicksTest, AHostThatClosesDuringItsQuestionGetsNoClick) {
  StartWizard();
  GoToStage(2, 1);
  sim.EnableWindow(wizard, false);
  Press("Button3");
  sim.Advance(1000);
  sim.DestroyWindow(wizard);  // "Yes": the host goes away with its buttons
  sim.Advance(3000);
  EXPECT_EQ(nextClicks, 0);
  EXPECT_EQ(sim.messagesToDeadWindows, 0);
  EXPECT_EQ(sim.pumpsCutShort, 0);
}

// "Finish" pressed while the host still handles an earlier click (its script runs a loop
// of its own, in which the form's timers and input arrive): the click waits until that
// handling has returned, and goes then, once.
TEST_F(HostNextClicksTest, NoClickFromInsideTheHostsHandlingOfAnEarlierClick) {
  StartWizard();
  bool handling = false;
  std::vector<bool> clickedWhileHandling;
  onNextClick = [&](int click) {
    clickedWhileHandling.push_back(handling);
    if (click != 1) return;
    handling = true;
    func05();
    func07(1);
    // The host's own loop: the header reaches Finalisation and the user presses "Finish".
    AtTime(400, [&] { Press("Button3"); });
    sim.Advance(1000);
    handling = false;
  };
  Install();
  sim.Advance(500);
  EXPECT_EQ(Stages().TabIndex(), kFinalisation);
  sim.Advance(HostNextClicks::kRetryMs + 10);
  EXPECT_EQ(clickedWhileHandling, (std::vector<bool>{false, false}));
  sim.Advance(2000);
  EXPECT_EQ(nextClicks, 2);
}

// Between two clicks the loop lets in what other threads sent and queued: a worker's func05
// that arrives while the host handles a click ends the loop after that click.
TEST_F(HostNextClicksTest, AWorkersCallsArriveBetweenClicks) {
  StartWizard();
  onNextClick = [&](int click) {
    if (click != 3) return;
    sim.callingFromWorker = true;
    func06("Copying files", "data1.pak", 1, 4);
    func05();
    sim.callingFromWorker = false;
    EXPECT_EQ(State().InstallReady, 0) << "a worker's call waits for the form's thread";
  };
  Install();
  sim.Advance(1000);
  EXPECT_EQ(nextClicks, 3);
  EXPECT_EQ(State().InstallReady, 1);
  EXPECT_EQ(StatusLine(), u"Copying files");
  EXPECT_GE(sim.sentMessageTurns, 3);
}

}  // namespace
}  // namespace dw::testing
