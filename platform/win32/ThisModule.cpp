/*
 * Finds the module that holds this code and lets go of a window from whichever thread is running.
 * ThisModule asks once, by this function's address and without adding a reference, and keeps the
 * handle.
 */
#include "platform/win32/WinInclude.h"

namespace dw::win32 {

HINSTANCE ThisModule() {
  static HMODULE module = [] {
    HMODULE found = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&ThisModule), &found);
    return found;
  }();
  return module;
}

void LetGoOfWindow(HWND window) {
  if (window == nullptr || !IsWindow(window)) return;
  if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
    DestroyWindow(window);
    return;
  }
  // From another thread the window cannot be destroyed here, so it is cut off from this code first
  // and its later messages never reach this library's procedure.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
  PostMessageW(window, WM_CLOSE, 0, 0);
}

}  // namespace dw::win32
