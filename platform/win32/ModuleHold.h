// Keeps the library's code mapped while the host runs inside a message the library sent it.
// A host may unload the library from its handler of such a message (its Next button's click
// handler ends the wizard and frees its plug-ins): SendMessageW then returns into code that
// is gone. So every message the library sends on the user's behalf holds one reference to
// the module, taken before the first send and kept after it: the library cannot tell
// whether the host's own reference survived the handler, and dropping the last reference
// from its own code would unmap the code it returns through. The reference is dropped when
// the host closes the form (func02) with no message out; a host that unloads inside a
// message, or never closes the form, keeps the module loaded (pinned) until it exits.
#pragma once

#include "platform/win32/WinInclude.h"

namespace dw::win32 {

// SendMessageW under the module reference.
LRESULT SendHoldingModule(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Drops the reference when no message is out on any thread: the caller is an export the
// host called, so the host's own reference keeps the module mapped.
void ReleaseModuleHoldIfIdle();

}  // namespace dw::win32
