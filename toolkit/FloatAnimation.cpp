/*
 * Drives one float property of the parent control from a start value to StopValue, linearly over
 * Duration. Start picks the start value and records the start time, then joins the form's tick
 * clients; the form calls Tick on each tick, and Tick writes the interpolated value. At the end,
 * or on StopAtCurrent, Finish leaves the tick list and runs OnFinish.
 */
#include "toolkit/FloatAnimation.h"

#include <cmath>

#include "platform/Platform.h"
#include "toolkit/Motion.h"

namespace dw {

TFloatAnimation::TFloatAnimation(Component* owner) : Component(owner) {}

TFloatAnimation::~TFloatAnimation() {
  // Leaves the form's tick list so that the form never ticks a destroyed animation.
  if (running_ && Form() != nullptr) Form()->RemoveTickClient(this);
}

void TFloatAnimation::Start() {
  WindowSystem* windows = CurrentPlatform().windows;
  if (parent_ == nullptr || Form() == nullptr || windows == nullptr) return;
  if (StartFromCurrent) {
    // If the property cannot be read, the animation does not start.
    if (!parent_->GetFloatProperty(PropertyName, from_)) return;
  } else {
    from_ = StartValue;
    parent_->SetFloatProperty(PropertyName, from_);
  }
  start_ms_ = windows->Loop().NowMs();
  jump_ = !MotionWanted();
  running_ = true;
  // The form ignores a client already registered, so restarting a running animation only resets
  // its start time and start value.
  Form()->AddTickClient(this);
}

void TFloatAnimation::StopAtCurrent() {
  if (!running_) return;
  Finish();
}

void TFloatAnimation::Tick(std::uint64_t nowMs) {
  if (!running_ || parent_ == nullptr) return;
  // Durations are whole milliseconds: 0.3 s stored as a 4-byte float is 300 ms, so the
  // header animation and the 300 ms page slide end on the same tick.
  auto durationMs = static_cast<std::uint64_t>(std::llround(static_cast<double>(Duration) * 1000));
  std::uint64_t elapsed = nowMs - start_ms_;
  // A zero duration ends on the first tick, because elapsed is always at least 0.
  if (elapsed >= durationMs || jump_) {
    parent_->SetFloatProperty(PropertyName, StopValue);
    Finish();
    return;
  }
  double t = static_cast<double>(elapsed) / static_cast<double>(durationMs);
  // From 0 to 100 with 150 of 300 ms elapsed, t is 0.5 and the value written is 50.
  parent_->SetFloatProperty(PropertyName, static_cast<float>(from_ + (StopValue - from_) * t));
}

void TFloatAnimation::Finish() {
  running_ = false;
  if (Form() != nullptr) Form()->RemoveTickClient(this);
  if (OnFinish) OnFinish(this);
}

}  // namespace dw
