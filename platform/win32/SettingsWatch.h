// Windows tells top-level windows, not child windows, that the display settings or the
// system colours changed; the library's hidden top-level window hears it and passes it on
// to whoever listens through SystemApi.
#pragma once

#include <functional>

namespace dw::win32 {

void SetSettingsChangeHandler(std::function<void()> handler);
// From the hidden window's procedure on WM_SETTINGCHANGE and WM_SYSCOLORCHANGE.
void SettingsChanged();

}  // namespace dw::win32
