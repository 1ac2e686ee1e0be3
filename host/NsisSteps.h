// The plug-in's NSIS commands called as an NSIS installer calls them: arguments pushed on a
// stack of GlobalAlloc'd entries, the variables block, results popped afterwards.
#pragma once

#include <windows.h>

namespace host {

// SetText, AddCredit, AddComponent, IsComponentSelected and IsShortcutSelected, each logged
// with its result ("host: nsis <command> ... error flag 0").
void RunNsisCommands(HMODULE plugin, HWND wizard);

}  // namespace host
