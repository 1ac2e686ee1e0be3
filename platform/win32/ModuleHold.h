// Keeps the library's code mapped while the host runs inside a call the library made: a
// message it sent the host (the host's Next button's click handler may end the wizard and
// free its plug-ins) or a message loop of its own (a page slide's, whose timers and messages
// run the host's code). FreeLibrary there would return into code that is gone. So every such
// call holds one reference to the module, taken before it starts and kept after it: the
// library cannot tell whether the host's own reference survived, and dropping the last
// reference from its own code would unmap the code it returns through. The reference is
// dropped only on the path of a func02 that the host called itself on the form's thread,
// with no call of ours out (never from a queued call, a hook or a window procedure); a host
// that unloads inside such a call, or never closes the form, keeps the module loaded
// (pinned) until it exits.
#pragma once

#include "platform/win32/WinInclude.h"

namespace dw::win32 {

// The reference for the lifetime of one call of ours into the host's code.
class ModuleHeld {
 public:
  ModuleHeld();
  ~ModuleHeld();
  ModuleHeld(const ModuleHeld&) = delete;
  ModuleHeld& operator=(const ModuleHeld&) = delete;
};

// SendMessageW under the module reference.
LRESULT SendHoldingModule(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Drops the reference when no call of ours is out on any thread. Only for the host's own
// func02 on the form's thread: the host's reference then keeps the module mapped.
void ReleaseModuleHoldIfIdle();

}  // namespace dw::win32
