// One click on a host window as the host's buttons understand it: a left press and a left
// release, both with wParam 10 and lParam 10. Each SendMessageW returns only after the host
// has handled it, and the host's script may call our exports meanwhile.
#pragma once

#include "platform/SystemApi.h"

namespace dw {

void SimulateClick(WindowHandle window);

// True while a click is being handled by the host: code that runs now runs inside the
// host's handling of it (a modal loop of the host, an export its script calls).
bool ClickInProgress();

// Whether the host can take a click on `button` now as a person's click: the button is a
// window, enabled and not hidden, the host's wizard window is enabled (no modal box of the
// host is open) and no earlier click is still being handled.
enum class ClickChance { Now, Later, Never };
ClickChance ChanceToClick(WindowHandle button);

}  // namespace dw
