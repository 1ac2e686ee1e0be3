// The DLL's entry point (Windows builds only): installs the Win32 platform, then runs the
// plug-in's load and unload steps.
#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/FloatingPointGuard.h"
#include "platform/win32/ModuleHold.h"
#include "platform/win32/Win32Platform.h"
#include "plugin/Lifetime.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  // The loading or unloading thread's control words are the host's.
  const dw::FloatingPointGuard floatingPoint;
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      DisableThreadLibraryCalls(instance);
      try {
        dw::InstallWin32Platform();
        dw::SetHostClosedTheFormHandler(&dw::win32::ReleaseModuleHoldIfIdle);
        dw::PluginLoaded();
      } catch (...) {
        // No exception may leave DllMain; failing the load is the honest answer.
        return FALSE;
      }
      break;
    case DLL_PROCESS_DETACH:
      if (reserved != nullptr) {
        // The process is ending: other threads are gone and the windows go with it.
        dw::PluginUnloading();
        break;
      }
      try {
        // On another thread the form's windows cannot be destroyed and its thread may be
        // inside the form: the form's memory is left, its windows and hooks are let go of.
        if (dw::FormIsOnThisThread()) {
          dw::PluginUnloadingWithTheForm();
        } else {
          dw::PluginUnloading();
        }
      } catch (...) {
        // Nothing may leave DllMain; what could not be freed stays.
      }
      dw::UnloadingWin32Platform();
      break;
    default:
      break;
  }
  return TRUE;
}

#endif  // _WIN32
