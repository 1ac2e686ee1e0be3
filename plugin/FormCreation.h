// func01's work, shared with the NSIS commands: stores the host's three windows and, the
// first time, creates the form and embeds it in the host's wizard window.
#pragma once

#include "platform/SystemApi.h"

namespace dw {

void CreateFormAndEmbed(WindowHandle wizard, WindowHandle next, WindowHandle browse);

}  // namespace dw
