// The real Windows platform of the DLL.
#pragma once

namespace dw {

// Makes the Win32 implementations the current platform. Called from DllMain's process
// attach, so it only constructs objects: windows, timers and COM start on first use.
void InstallWin32Platform();

// The library is being unloaded (FreeLibrary, on any thread), after the form was destroyed
// if that was possible: removes the keyboard hook and gives the accessible objects that
// clients still hold methods outside the library's code. The rest goes with the platform's
// objects (statics), whose destructors end windows and hooks from any thread.
void UnloadingWin32Platform();

}  // namespace dw
