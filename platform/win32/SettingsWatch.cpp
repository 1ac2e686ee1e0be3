#include "platform/win32/SettingsWatch.h"

namespace dw::win32 {

namespace {
std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void SetSettingsChangeHandler(std::function<void()> handler) {
  Handler() = std::move(handler);
}

void SettingsChanged() {
  // A copy: the handler may replace itself.
  const std::function<void()> handler = Handler();
  if (!handler) return;
  // Nothing may leave a window procedure; a failed redraw waits for the next change.
  try {
    handler();
  } catch (...) {
  }
}

}  // namespace dw::win32
