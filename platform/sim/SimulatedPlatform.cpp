/*
 * Implements the simulated platform. Fake windows live in an ordered map keyed by handle, next to
 * a log of user32 calls, a table of drives and a virtual clock with timers. Construction installs
 * the object as the current Platform, and each decoder setter installs it again so the Platform
 * record holds the new pointers. Form windows are tracked in creation order: resizing, showing or
 * a change of capture marks or notifies them, and DeliverPaints hands out the pending paints.
 * Advance and PumpUntil drive the clock by delivering a pending wake, then firing due timers one
 * at a time, each followed by wake and paint delivery.
 */
#include "platform/sim/SimulatedPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/Platform.h"
#include "platform/sim/CodePageText.h"
#include "platform/sim/SimNativeWindow.h"

#ifndef _WIN32
#include "platform/native/FileFontSource.h"
#include "platform/native/HarfBuzzTextEngine.h"
#include "platform/native/StbImageDecoder.h"
#endif

namespace dw::sim {

namespace {

// Lowers only A to Z, so drive keys match whatever the case of ASCII letters, while other
// characters stay as they are. For example, u"C:\\" becomes u"c:\\".
std::u16string AsciiLower(const std::u16string& text) {
  std::u16string lower = text;
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return lower;
}

template <typename... Args>
std::string CallText(const char* name, Args... args) {
  std::string text = name;
  text += '(';
  bool first = true;
  ((text += (first ? "" : ","), text += std::to_string(args), first = false), ...);
  text += ')';
  return text;
}

}  // namespace

SimulatedPlatform::SimulatedPlatform() {
#ifndef _WIN32
  // Only non-Windows builds get these decoders by default; elsewhere they stay null until a setter
  // supplies one.
  images_ = std::make_unique<native::StbImageDecoder>();
  fonts_ = std::make_unique<native::FileFontSource>();
  text_ = std::make_unique<native::HarfBuzzTextEngine>();
#endif
  // Runs after the decoders exist, so the installed Platform carries their pointers.
  InstallAsCurrent();
}

SimulatedPlatform::~SimulatedPlatform() {
  // Form windows are owned by their callers, not by this object, so each one's back-pointer is
  // cleared before the platform goes away.
  for (SimNativeWindow* window : form_windows_) window->platform_ = nullptr;
  SetCurrentPlatform(Platform{});
}

void SimulatedPlatform::InstallAsCurrent() {
  // The Platform record holds raw pointers to this object and to the current decoders, so
  // replacing any of them requires this call again.
  SetCurrentPlatform(Platform{this, this, images_.get(), fonts_.get(), text_.get()});
}

void SimulatedPlatform::SetImageDecoder(std::unique_ptr<ImageDecoder> decoder) {
  // The previous decoder is destroyed by this assignment, and the reinstall right after stops the
  // current Platform from keeping its pointer.
  images_ = std::move(decoder);
  InstallAsCurrent();
}

void SimulatedPlatform::SetFontSource(std::unique_ptr<FontSource> fonts) {
  fonts_ = std::move(fonts);
  InstallAsCurrent();
}

void SimulatedPlatform::SetTextEngine(std::unique_ptr<TextEngine> engine) {
  text_ = std::move(engine);
  InstallAsCurrent();
}

// ---- logs ----

void SimulatedPlatform::Log(std::string text) {
  calls.push_back(std::move(text));
}

// timersFired, lastMoveRepaint, foreground and capture are left as they are.
void SimulatedPlatform::ClearLogs() {
  calls.clear();
  messages.clear();
  diskQueries.clear();
  errors.clear();
  debugOutput.clear();
  sentMessageTurns = 0;
  settingsReads = 0;
  wakes = 0;
  messagesToDeadWindows = 0;
  releaseCaptureCalls = 0;
  mouseCaptures = 0;
  setForegroundWindowCalls = 0;
  pumpsCutShort = 0;
}

int SimulatedPlatform::CountCalls(const std::string& prefix) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
    // Tests whether the call starts with the prefix, so an empty prefix counts every call. For
    // example, "MoveWindow(5," matches "MoveWindow(5,248,...)" but not "MoveWindow(52,...)".
    return c.compare(0, prefix.size(), prefix) == 0;
  }));
}

std::vector<SentMessage> SimulatedPlatform::MessagesTo(WindowHandle window) const {
  std::vector<SentMessage> result;
  for (const SentMessage& m : messages) {
    if (m.window == window) result.push_back(m);
  }
  return result;
}

// ---- fake windows ----

WindowHandle SimulatedPlatform::CreateHostWindow(std::uint32_t windowStyle, int x, int y, int width,
                                                 int height, WindowHandle parent) {
  SimWindow window;
  // Handles come from a counter starting at 1 and are never reused, so 0 always means no window
  // and a stale handle never names a newer window.
  window.handle = next_handle_++;
  window.style = windowStyle & ~win::kWsVisible;
  window.visible = (windowStyle & win::kWsVisible) != 0;
  window.x = x;
  window.y = y;
  window.width = width;
  window.height = height;
  // A parent that is 0 or not an existing window is stored as 0, which makes a top-level window.
  window.parent = IsWindow(parent) ? parent : 0;
  windows_[window.handle] = window;
  return window.handle;
}

void SimulatedPlatform::DestroyWindow(WindowHandle handle) {
  // An unknown handle does nothing, which also ends the recursion for a dependent already removed
  // by an earlier nested call.
  if (windows_.erase(handle) == 0) return;
  if (foreground == handle) foreground = 0;
  if (capture == handle) capture = 0;
  if (application_window_ == handle) application_window_ = 0;
  // Children and owned windows go with it.
  std::vector<WindowHandle> dependents;
  // Dependents are gathered before any are destroyed, because the recursive calls erase entries
  // from windows_ while it would otherwise be iterated; each dependent then takes its own children
  // and owned windows with it.
  for (const auto& [h, w] : windows_) {
    if (w.parent == handle || w.owner == handle) dependents.push_back(h);
  }
  for (WindowHandle h : dependents) DestroyWindow(h);
}

SimWindow* SimulatedPlatform::Window(WindowHandle handle) {
  auto it = windows_.find(handle);
  // The pointer is valid only until that map entry is erased.
  return it == windows_.end() ? nullptr : &it->second;
}

void SimulatedPlatform::SetHandler(WindowHandle handle, MessageHandler handler) {
  if (SimWindow* window = Window(handle)) window->handler = std::move(handler);
}

SimNativeWindow* SimulatedPlatform::LastFormWindow() {
  return form_windows_.empty() ? nullptr : form_windows_.back();
}

void SimulatedPlatform::Unregister(SimNativeWindow* window) {
  // Removes every entry equal to the window.
  form_windows_.erase(std::remove(form_windows_.begin(), form_windows_.end(), window),
                      form_windows_.end());
}

// ---- drives ----

void SimulatedPlatform::SetDrive(const std::u16string& root, std::uint64_t availableToCaller,
                                 std::uint64_t totalBytes, std::uint64_t totalFreeBytes) {
  // A second SetDrive for the same root in another letter case replaces the first entry.
  drives_[AsciiLower(root)] = SimDrive{availableToCaller, totalBytes, totalFreeBytes};
}

void SimulatedPlatform::RemoveDrive(const std::u16string& root) {
  drives_.erase(AsciiLower(root));
}

bool SimulatedPlatform::GetDiskFreeSpaceExW(const std::u16string& directory,
                                            std::uint64_t* freeBytesAvailableToCaller,
                                            std::uint64_t* totalNumberOfBytes,
                                            std::uint64_t* totalNumberOfFreeBytes) {
  // Every query is recorded, including those that fail.
  diskQueries.push_back(directory);
  auto it = drives_.find(AsciiLower(directory));
  // The match is exact on the lowered text: with a drive set as "C:\\", a query for "c:\\temp"
  // fails and leaves the outputs untouched.
  if (it == drives_.end()) return false;
  // A null output pointer is skipped.
  if (freeBytesAvailableToCaller) *freeBytesAvailableToCaller = it->second.availableToCaller;
  if (totalNumberOfBytes) *totalNumberOfBytes = it->second.totalBytes;
  if (totalNumberOfFreeBytes) *totalNumberOfFreeBytes = it->second.totalFreeBytes;
  return true;
}

// ---- user32 ----

std::int32_t SimulatedPlatform::GetWindowLongW(WindowHandle handle, int index) {
  Log(CallText("GetWindowLongW", handle, index));
  const SimWindow* window = Window(handle);
  // Only the style index is answered; any other index, or an unknown window, gives 0.
  if (!window || index != win::kGwlStyle) return 0;
  std::uint32_t value = window->style | (window->visible ? win::kWsVisible : 0u);
  // For example, a visible window with kPopup in its style comes back as a negative value, because
  // the high bit becomes the sign.
  return static_cast<std::int32_t>(value);
}

int SimulatedPlatform::GetSystemMetrics(int index) {
  Log(CallText("GetSystemMetrics", index));
  if (index == win::kSmCxScreen) return screenWidth;
  if (index == win::kSmCyScreen) return screenHeight;
  return 0;
}

bool SimulatedPlatform::MoveWindow(WindowHandle handle, int x, int y, int width, int height,
                                   bool repaint) {
  Log(CallText("MoveWindow", handle, x, y, width, height));
  // Recorded before the handle is checked, so even a failed move updates it.
  lastMoveRepaint = repaint;
  SimWindow* window = Window(handle);
  if (!window) return false;
  // Compared before the fields are overwritten, so a pure move does not request a paint.
  bool resized = window->width != width || window->height != height;
  window->x = x;
  window->y = y;
  window->width = width;
  window->height = height;
  // Only the flag is set here; the paint itself comes later from DeliverPaints.
  if (resized && window->isFormWindow) {
    for (SimNativeWindow* form : form_windows_) {
      if (form->Handle() == handle) form->paintPending = true;
    }
  }
  return true;
}

WindowHandle SimulatedPlatform::SetParent(WindowHandle child, WindowHandle newParent) {
  Log(CallText("SetParent", child, newParent));
  SimWindow* window = Window(child);
  // Fails for an unknown child, a nonzero parent that does not exist, or the child itself; a
  // newParent of 0 makes the window top-level. A child that had no parent also returns 0.
  if (!window || (newParent != 0 && !IsWindow(newParent)) || newParent == child) return 0;
  WindowHandle old = window->parent;
  window->parent = newParent;
  return old;
}

WindowHandle SimulatedPlatform::GetWindow(WindowHandle handle, unsigned command) {
  Log(CallText("GetWindow", handle, command));
  const SimWindow* window = Window(handle);
  // Only the owner query is answered.
  if (!window || command != win::kGwOwner) return 0;
  return window->owner;
}

bool SimulatedPlatform::ShowCommand(WindowHandle handle, int command) {
  SimWindow* window = Window(handle);
  if (!window) return false;
  bool wasVisible = window->visible;
  // Any command other than kSwHide shows the window. The return value is the earlier visibility.
  window->visible = command != win::kSwHide;
  // Only a form window going from hidden to visible asks for a paint.
  if (window->visible && !wasVisible && window->isFormWindow) {
    for (SimNativeWindow* form : form_windows_) {
      if (form->Handle() == handle) form->paintPending = true;
    }
  }
  return wasVisible;
}

bool SimulatedPlatform::ShowWindow(WindowHandle handle, int command) {
  Log(CallText("ShowWindow", handle, command));
  return ShowCommand(handle, command);
}

bool SimulatedPlatform::ShowWindowAsync(WindowHandle handle, int command) {
  Log(CallText("ShowWindowAsync", handle, command));
  // Applied at once: the window belongs to this thread, so nothing can come between.
  if (!IsWindow(handle)) return false;
  ShowCommand(handle, command);
  return true;
}

std::intptr_t SimulatedPlatform::SendMessageW(WindowHandle handle, unsigned message,
                                              std::uintptr_t wParam, std::intptr_t lParam) {
  // Logged even when the window is gone, but recorded in messages only when it exists.
  Log(CallText("SendMessageW", handle, message, wParam, lParam));
  SimWindow* window = Window(handle);
  if (!window) {
    ++messagesToDeadWindows;
    return 0;
  }
  messages.push_back(SentMessage{handle, message, wParam, lParam});
  // A copy: the handler may replace itself or destroy its window while it runs.
  MessageHandler handler = window->handler;
  // A window without a handler answers 0.
  return handler ? handler(message, wParam, lParam) : 0;
}

void SimulatedPlatform::KeepAboveSiblings(WindowHandle window, WindowHandle parent) {
  Log("KeepAboveSiblings(" + std::to_string(window) + "," + std::to_string(parent) + ")");
}

bool SimulatedPlatform::ReleaseCapture() {
  Log("ReleaseCapture()");
  ++releaseCaptureCalls;
  // Going through SetCapture(0) tells the form window that held the capture that it lost it.
  SetCapture(0);
  return true;
}

void SimulatedPlatform::SetCapture(WindowHandle window) {
  const WindowHandle old = capture;
  capture = window;
  // No notice when nobody held the capture or the same window takes it again; at most one form
  // window is told.
  if (old == 0 || old == window) return;
  // As WM_CAPTURECHANGED: the window that lost the mouse hears of it at once.
  for (SimNativeWindow* form : form_windows_) {
    if (form->Handle() == old) {
      form->CaptureLost();
      break;
    }
  }
}

WindowHandle SimulatedPlatform::GetForegroundWindow() {
  Log("GetForegroundWindow()");
  return foreground;
}

bool SimulatedPlatform::SetForegroundWindow(WindowHandle handle) {
  Log(CallText("SetForegroundWindow", handle));
  // Counted even when the handle is invalid and the foreground window stays unchanged.
  ++setForegroundWindowCalls;
  if (!IsWindow(handle)) return false;
  foreground = handle;
  return true;
}

bool SimulatedPlatform::IsWindow(WindowHandle handle) {
  return handle != 0 && windows_.count(handle) != 0;
}

bool SimulatedPlatform::IsWindowEnabled(WindowHandle handle) {
  const SimWindow* window = Window(handle);
  return window != nullptr && window->enabled;
}

bool SimulatedPlatform::IsWindowOfCallingThread(WindowHandle handle) {
  return OnLoopThread() && IsWindow(handle);
}

bool SimulatedPlatform::OnLoopThread() {
  // loop_thread_ is the thread that constructed the platform.
  return !callingFromWorker && std::this_thread::get_id() == loop_thread_;
}

void SimulatedPlatform::EnableWindow(WindowHandle handle, bool enabled) {
  if (SimWindow* window = Window(handle)) window->enabled = enabled;
}

void SimulatedPlatform::LetSentMessagesIn() {
  // Counted whether or not a hook is set.
  ++sentMessageTurns;
  // A copy: the message may replace the hook.
  if (std::function<void()> message = onSentMessage) message();
}

// ---- kernel32 ----

std::uint32_t SimulatedPlatform::GetTickCount() {
  // The sum is cut to 32 bits: with tickBase 0xFFFFFF00 and now_ 0x200, the result wraps to 0x100.
  return static_cast<std::uint32_t>(tickBase + now_);
}

std::u16string SimulatedPlatform::AnsiToUtf16(const std::string& bytes, unsigned page) {
  // A page of 0 uses codePage as it is at the time of the call.
  return CodePageToUtf16(bytes, page == 0 ? codePage : page);
}

void SimulatedPlatform::ReportError(const std::u16string& message) {
  errors.push_back(message);
}

// ---- window system ----

std::unique_ptr<NativeWindow> SimulatedPlatform::CreateFormWindow(int clientWidth, int clientHeight,
                                                                  NativeWindowEvents* events) {
  // Created on the first form window, and created again after DestroyWindow has cleared it.
  if (application_window_ == 0) {
    application_window_ = CreateHostWindow(style::kPopup | win::kWsVisible, 0, 0, 0, 0);
  }
  // Rounds to the nearest pixel. At scale 1.5, a caption of 23 gives 35 and a frame of 3 gives 5,
  // so a 400x300 client area yields a 610x495 outer window.
  auto physical = [this](int dip) { return static_cast<int>(std::lround(dip * scale)); };
  int caption = physical(captionHeight);
  int frame = physical(frameWidth);
  WindowHandle handle =
      CreateHostWindow(style::kFormWindow, 0, 0, physical(clientWidth) + 2 * frame,
                       physical(clientHeight) + caption + 2 * frame);
  SimWindow* fake = Window(handle);
  fake->owner = application_window_;
  fake->isFormWindow = true;
  auto window = std::make_unique<SimNativeWindow>(*this, handle, events, scale, caption, frame);
  // Only a raw pointer is kept; the caller owns the window, and Unregister takes it off the list.
  form_windows_.push_back(window.get());
  return window;
}

// ---- message loop ----

MessageLoop::TimerId SimulatedPlatform::StartTimer(std::uint32_t intervalMs,
                                                   std::function<void()> onTick) {
  // Without this, a zero interval would keep the next due time equal to the current one and
  // Advance would fire that timer forever.
  std::uint32_t interval = std::max<std::uint32_t>(intervalMs, 1);
  TimerId id = next_timer_++;
  timers_[id] =
      Timer{interval, now_ + interval, std::make_shared<std::function<void()>>(std::move(onTick))};
  return id;
}

void SimulatedPlatform::StopTimer(TimerId id) {
  // An unknown id does nothing.
  timers_.erase(id);
}

std::optional<std::uint64_t> SimulatedPlatform::NextDue() const {
  std::optional<std::uint64_t> earliest;
  for (const auto& [id, timer] : timers_) {
    if (!earliest || timer.due < *earliest) earliest = timer.due;
  }
  return earliest;
}

bool SimulatedPlatform::FireNextTimer(std::uint64_t limit) {
  // The map is ordered by id, which is creation order, so the first minimum wins ties.
  auto next = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (next == timers_.end() || it->second.due < next->second.due) next = it;
  }
  // With no timers, or the earliest due after limit, nothing fires and the clock stays put.
  if (next == timers_.end() || next->second.due > limit) return false;
  // A due time can lie behind now_ after a nested Advance; the clock never moves back.
  now_ = std::max(now_, next->second.due);
  // Rescheduled before the callback runs, from the previous due time: a 50 ms timer started at 0
  // fires at 50, 100 and 150, however late each firing ran.
  next->second.due += next->second.interval;
  // Held by value: the callback may stop its own timer.
  std::shared_ptr<std::function<void()>> onTick = next->second.onTick;
  ++timersFired;
  if (*onTick) (*onTick)();
  DeliverWake();
  DeliverPaints();
  return true;
}

bool SimulatedPlatform::Wake() {
  ++wakes;
  // Still counted, but no wake becomes pending.
  if (loopThreadEnded) return false;
  wake_pending_ = true;
  return true;
}

bool SimulatedPlatform::DeliverWake() {
  // The flag is cleared before the handler runs, so a Wake made during the handler stays pending
  // for the next round.
  if (!wake_pending_.exchange(false)) return false;
  // A copy: the handler may set another.
  if (std::function<void()> handler = wake_handler_) handler();
  DeliverPaints();
  return true;
}

void SimulatedPlatform::DeliverPaints() {
  // A copy: a paint may create or destroy windows.
  std::vector<SimNativeWindow*> forms = form_windows_;
  for (SimNativeWindow* form : forms) {
    // An earlier paint in this loop may have destroyed this form, so it is checked against the
    // current list; forms created during the loop wait for the next call.
    bool alive = std::find(form_windows_.begin(), form_windows_.end(), form) != form_windows_.end();
    if (alive && form->paintPending && form->IsVisible()) form->DeliverPaint();
  }
}

void SimulatedPlatform::Advance(std::uint64_t ms) {
  // Saturates rather than wrapping for "run until the end of time".
  const std::uint64_t target = ms > UINT64_MAX - now_ ? UINT64_MAX : now_ + ms;
  DeliverWake();
  DeliverPaints();
  // Fires every timer due at or before target, periodic ones once per interval that fits.
  while (FireNextTimer(target)) {
  }
  // The clock reaches target even when no timer fired.
  now_ = std::max(now_, target);
}

void SimulatedPlatform::PumpUntil(const std::function<bool()>& done) {
  // The limit counts from this pump's start, not from zero.
  std::uint64_t start = now_;
  DeliverPaints();
  while (!done()) {
    if (DeliverWake()) continue;
    std::optional<std::uint64_t> due = NextDue();
    // With no timers and no pending wake nothing can change, so the pump returns even though
    // done() is false.
    if (!due) return;
    // For example, with start at 1000, the default limit stops the pump before a timer due at
    // 3,601,001, but one due at exactly 3,601,000 still fires.
    if (*due - start > pumpLimitMs) {
      ++pumpsCutShort;
      return;
    }
    FireNextTimer(*due);
  }
}

std::uint32_t SimulatedPlatform::GetSysColor(int index) {
  ++settingsReads;
  // Colours set by the test take precedence.
  if (auto found = sysColors.find(index); found != sysColors.end()) return found->second;
  // Windows' own defaults (the "Windows" theme), as COLORREF.
  switch (index) {
    case win::kColorActiveCaption:
      return 0x00D1B499;
    case win::kColorWindow:
      return 0x00FFFFFF;
    case win::kColorWindowText:
    case win::kColorCaptionText:
    case win::kColorBtnText:
      return 0x00000000;
    case win::kColorHighlight:
      return 0x00D77800;
    case win::kColorHighlightText:
      return 0x00FFFFFF;
    case win::kColorBtnFace:
      return 0x00F0F0F0;
    case win::kColorGrayText:
      return 0x006D6D6D;
    default:
      // Any other index gives 0.
      return 0;
  }
}

void SimulatedPlatform::BroadcastSettingsChange() {
  if (settings_handler_) {
    // Copied so the handler may replace itself.
    auto handler = settings_handler_;
    handler();
  }
}

}  // namespace dw::sim
