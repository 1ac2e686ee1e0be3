#include "platform/win32/ModuleHold.h"

namespace dw::win32 {

namespace {

// Calls out, on every thread, and whether the reference is taken; guarded by the lock.
SRWLOCK hold_lock = SRWLOCK_INIT;
long calls_out = 0;
HMODULE held_module = nullptr;

}  // namespace

ModuleHeld::ModuleHeld() {
  AcquireSRWLockExclusive(&hold_lock);
  ++calls_out;
  if (held_module == nullptr) {
    HMODULE module = nullptr;
    // Counted: FROM_ADDRESS without UNCHANGED_REFCOUNT adds a reference.
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<LPCWSTR>(&SendHoldingModule), &module)) {
      held_module = module;
    }
  }
  ReleaseSRWLockExclusive(&hold_lock);
}

ModuleHeld::~ModuleHeld() {
  AcquireSRWLockExclusive(&hold_lock);
  --calls_out;
  ReleaseSRWLockExclusive(&hold_lock);
}

LRESULT SendHoldingModule(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const ModuleHeld held;
  return SendMessageW(window, message, wParam, lParam);
}

void ReleaseModuleHoldIfIdle() {
  AcquireSRWLockExclusive(&hold_lock);
  HMODULE module = nullptr;
  if (calls_out == 0) {
    module = held_module;
    held_module = nullptr;
  }
  ReleaseSRWLockExclusive(&hold_lock);
  if (module != nullptr) FreeLibrary(module);
}

}  // namespace dw::win32
