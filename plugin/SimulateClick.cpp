#include "plugin/SimulateClick.h"

#include "platform/Platform.h"
#include "plugin/Embedding.h"
#include "plugin/PluginState.h"

namespace dw {

namespace {
constexpr std::uintptr_t kClickWParam = 10;
constexpr std::intptr_t kClickLParam = 10;

int g_clicks_in_progress = 0;
}  // namespace

void SimulateClick(WindowHandle window) {
  struct InProgress {
    InProgress() { ++g_clicks_in_progress; }
    ~InProgress() { --g_clicks_in_progress; }
  } inProgress;
  CurrentPlatform().api->SendMessageW(window, win::kWmLButtonDown, kClickWParam, kClickLParam);
  CurrentPlatform().api->SendMessageW(window, win::kWmLButtonUp, kClickWParam, kClickLParam);
  // The host may have created or raised page windows while it handled the click.
  KeepFormAboveHostWindows();
}

bool ClickInProgress() {
  return g_clicks_in_progress > 0;
}

ClickChance ChanceToClick(WindowHandle button) {
  SystemApi& api = *CurrentPlatform().api;
  // A button that is gone, disabled or hidden ignores clicks (the host checks): clicking it
  // would never bring the host on.
  if (!api.IsWindow(button) || !api.IsWindowEnabled(button)) return ClickChance::Never;
  const auto style = static_cast<std::uint32_t>(api.GetWindowLongW(button, win::kGwlStyle));
  if ((style & win::kWsVisible) == 0) return ClickChance::Never;
  // A disabled wizard window is asking the user something (a modal box); a click in
  // progress is still being handled. Either way the host has not asked for a click now.
  const WindowHandle wizard = State().HostWizardWnd;
  if (ClickInProgress() || (api.IsWindow(wizard) && !api.IsWindowEnabled(wizard))) {
    return ClickChance::Later;
  }
  return ClickChance::Now;
}

}  // namespace dw
