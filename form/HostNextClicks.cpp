/*
 * Drives the host's Next button by simulated clicks, in runs. ClickUntil and ClickOnce both go
 * through Start, which stops any earlier run and then enters Run's loop. Run clicks while a mode
 * is set and run_ is unchanged. When the host can't take a click yet, it waits on a retry timer.
 * It ends with a debug message when the button can no longer be clicked or the click cap is
 * reached. Because a click's own handlers may stop or replace the run, each pass checks run_
 * again.
 */
#include "form/HostNextClicks.h"

#include <string>

#include "platform/Platform.h"
#include "plugin/FormCalls.h"
#include "plugin/PluginState.h"
#include "plugin/SimulateClick.h"

namespace dw {

HostNextClicks::~HostNextClicks() {
  StopWaiting();
}

void HostNextClicks::ClickUntil(std::function<bool()> stillWanted) {
  Start(Mode::Until, std::move(stillWanted));
}

void HostNextClicks::ClickOnce() {
  Start(Mode::Once, nullptr);
}

void HostNextClicks::Stop() {
  // Bumping run_ makes any Run loop still on the stack, even one inside a click, see that it was
  // stopped.
  ++run_;
  mode_ = Mode::None;
  still_wanted_ = nullptr;
  StopWaiting();
}

void HostNextClicks::Start(Mode mode, std::function<bool()> stillWanted) {
  // A "Finish" pressed again while its click waits for the host is the same click.
  if (mode == Mode::Once && mode_ == Mode::Once) return;
  // Clears the retry timer and invalidates any running loop before the new mode is set.
  Stop();
  mode_ = mode;
  still_wanted_ = std::move(stillWanted);
  clicks_ = 0;
  Run();
}

void HostNextClicks::Run() {
  const unsigned run = run_;
  while (mode_ != Mode::None && run_ == run) {
    // In Until mode the predicate is asked only after the first click; a null predicate ends the
    // run there.
    if (mode_ == Mode::Until && clicks_ > 0 && !(still_wanted_ && still_wanted_())) {
      End(nullptr);
      return;
    }
    const WindowHandle next = State().HostNextButtonWnd;
    switch (ChanceToClick(next)) {
      case ClickChance::Never:
        End(u"the host's Next button is gone, disabled or hidden: no more clicks.");
        return;
      case ClickChance::Later:
        // Run returns here; the timer calls Run again after kRetryMs with clicks_ kept.
        WaitForHost();
        return;
      case ClickChance::Now:
        break;
    }
    if (mode_ == Mode::Until && clicks_ >= kMaxInstallClicks) {
      End(u"the host did not report its installing step (func05): no more clicks.");
      return;
    }
    // A pending retry is dropped so its timer cannot start a second Run after this click.
    StopWaiting();
    ++clicks_;
    // Once mode clears itself before clicking, so a Finish pressed from inside the click starts a
    // fresh run instead of returning early.
    if (mode_ == Mode::Once) mode_ = Mode::None;
    SimulateClick(next);
    // A handler that called Stop or Start changed run_; this run then leaves without touching the
    // new one.
    if (run_ != run) return;
    // Other threads get their turn before the next click: what a host's worker sends to
    // this thread, and what it queued (its func05 among them).
    CurrentPlatform().api->LetSentMessagesIn();
    RunQueuedFormCalls();
  }
}

void HostNextClicks::End(const char16_t* why) {
  mode_ = Mode::None;
  still_wanted_ = nullptr;
  StopWaiting();
  if (why != nullptr) {
    if (SystemApi* api = CurrentPlatform().api)
      api->DebugOutput(std::u16string(u"Duskwizard: ") + why);
  }
}

void HostNextClicks::WaitForHost() {
  // One retry timer at a time; without a window system no timer is set and the mode stays as it
  // is.
  if (retry_ != 0) return;
  WindowSystem* windows = CurrentPlatform().windows;
  if (windows == nullptr) return;
  retry_ = windows->Loop().StartTimer(kRetryMs, [this] {
    StopWaiting();
    Run();
  });
}

void HostNextClicks::StopWaiting() {
  if (retry_ == 0) return;
  if (WindowSystem* windows = CurrentPlatform().windows) windows->Loop().StopTimer(retry_);
  retry_ = 0;
}

}  // namespace dw
