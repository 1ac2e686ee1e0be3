// What the DLL does when it is loaded into and unloaded from the host process.
#pragma once

#include "platform/SystemApi.h"

namespace dw {

// Process attach, after the platform is installed: fixes the code page of 8-bit text
// arguments as the system's ANSI code page. Numbers need no setting: the plug-in formats
// them with its own invariant code (decimal point ".", no grouping).
void PluginLoaded();

// Process detach: releases the stored texts and the slide list's storage. The form is left
// alone: at process exit its windows and the platform may already be gone.
void PluginUnloading();

// Unloaded by FreeLibrary on the form's thread: the form goes too, with everything it holds
// (its windows, slides, caches, back buffer), then the rest of the state.
void PluginUnloadingWithTheForm();

// The host closed the form itself: its own func02, or NSIS's notice that its window is gone,
// on the form's thread. The platform may then let go of the reference that keeps the library
// loaded while a call of ours is out (on Windows, set at load). Called from nowhere else:
// never from a queued call, a hook or a window procedure.
void SetHostClosedTheFormHandler(void (*handler)());
void HostClosedTheForm();

// func01 made the form on the calling thread: the form belongs to it for good.
void FormMadeOnThisThread();

// Whether the form belongs to the calling thread, or there is none. Answered from the thread
// func01 made it on, not from its window: the host may have destroyed the window while the
// form's thread still runs the form's timers.
bool FormIsOnThisThread();

}  // namespace dw
