/*
 * Natively there are no installer windows: lookups answer 0 or null, and watching and logging do
 * nothing.
 */
#include "nsis/HostPages.h"

namespace dw::nsis {

WindowHandle InnerPage(WindowHandle) {
  return 0;
}

WindowHandle DialogItem(WindowHandle, int) {
  return 0;
}

void* ThisModule() {
  return nullptr;
}
void WatchDirectoryPage(WindowHandle) {}
void WatchNextButton(WindowHandle) {}
void WatchInstallPage(WindowHandle, ExecFlags*) {}
void StopWatching() {}
void LogLine(const std::u16string&) {}

}  // namespace dw::nsis
