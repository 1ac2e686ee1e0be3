// The clicks the form owes the host's Next button: on entering the Installation stage, one
// after another until the host reports its installing step (func05); on "Finish", one.
//
// A click goes only when the host can take it as a person's click (ChanceToClick): never
// on a Next button that is gone, disabled or hidden (the run ends: the host would ignore
// it), and not while the host's wizard window is disabled by a modal box of the host or
// while an earlier click is still being handled (the click waits and is tried again every
// kRetryMs until the host can take it). Between two clicks, messages that other threads
// sent to this thread and the calls they queued are let in, so a host's worker never waits
// on the loop. A run of the Installation stage ends after kMaxInstallClicks clicks.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/WindowSystem.h"

namespace dw {

class HostNextClicks {
 public:
  // More than any wizard has pages between the one the form leaves and its installing step
  // (a licence page, a components page, a directory page, a start-menu page, a summary...
  // a dozen at the most), so a host that honours the contract always gets there; few enough
  // that a host that never calls func05 costs a moment, not a hang.
  static constexpr int kMaxInstallClicks = 32;
  static constexpr std::uint32_t kRetryMs = 100;

  HostNextClicks() = default;
  ~HostNextClicks();
  HostNextClicks(const HostNextClicks&) = delete;
  HostNextClicks& operator=(const HostNextClicks&) = delete;

  // Clicks once, then again while stillWanted() is true (read after every click).
  void ClickUntil(std::function<bool()> stillWanted);
  // One click ("Finish").
  void ClickOnce();
  // Whatever was owed is no longer: no click after this one, also from inside a click.
  void Stop();
  // A click waits for the host.
  bool Waiting() const { return retry_ != 0; }
  // Clicks sent in the current or last run.
  int Clicks() const { return clicks_; }

 private:
  enum class Mode { None, Once, Until };
  void Start(Mode mode, std::function<bool()> stillWanted);
  void Run();
  void End(const char16_t* why);
  void WaitForHost();
  void StopWaiting();

  Mode mode_ = Mode::None;
  std::function<bool()> still_wanted_;
  int clicks_ = 0;
  // Changes with every start and stop: a run that finds it changed after a click was
  // replaced or stopped from inside that click.
  unsigned run_ = 0;
  MessageLoop::TimerId retry_ = 0;
};

}  // namespace dw
