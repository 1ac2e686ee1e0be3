// NSIS's own windows as the form needs them: its wizard pages' controls, the messages it
// sends them while it installs, and keeping the DLL loaded. Win32 in nsis/win32/; natively
// (tests) there are no such windows and these do nothing.
#pragma once

#include <string>

#include "nsis/NsisAbi.h"
#include "platform/SystemApi.h"

namespace dw::nsis {

// The page inside the installer's wizard window (its one dialog child), or 0.
WindowHandle InnerPage(WindowHandle wizard);
// A control of a dialog by its id, or 0.
WindowHandle DialogItem(WindowHandle dialog, int id);

// Control ids of NSIS's wizard and pages.
constexpr int kNextButtonId = 1;
constexpr int kCancelButtonId = 2;
constexpr int kBrowseButtonId = 1001;
constexpr int kDirectoryEditId = 1019;
constexpr int kProgressBarId = 1004;
constexpr int kStatusTextId = 1006;
constexpr int kDetailListId = 1016;

// This DLL's module handle, as NSIS's plug-in callback registration wants it.
void* ThisModule();

// Follows the directory page's edit box: every text NSIS puts there (its folder dialog,
// the user's typing) is handed to the form.
void WatchDirectoryPage(WindowHandle page);
// Follows the wizard's Next button: NSIS disables it while .onVerifyInstDir refuses the
// folder, and the form's "Install" follows.
void WatchNextButton(WindowHandle button);
// Follows the installing page: its progress bar, status text and detail lines, and the end
// of the installation (with flags->abort telling failure); the form closes when the page goes.
void WatchInstallPage(WindowHandle page, ExecFlags* flags);
// Lets go of every window followed.
void StopWatching();

// A line for the installer's log of details, when its installing page has one; always to
// the debugger's output.
void LogLine(const std::u16string& line);

}  // namespace dw::nsis
