#include "host/NsisSteps.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/HostLog.h"
#include "host/StrictFloatingPoint.h"

namespace host {

namespace {

constexpr int kStringSize = 1024;
constexpr int kVariables = 25;

struct StackEntry {
  StackEntry* next;
  wchar_t text[1];
};

struct ExecFlags {
  int values[14];
};

struct Extra {
  ExecFlags* flags;
  void* executeCodeSegment;
  void* validateFilename;
  void* registerPluginCallback;
};

using Command = void(__cdecl*)(HWND, int, wchar_t*, StackEntry**, Extra*);

struct Installer {
  StackEntry* top = nullptr;
  std::vector<wchar_t> variables = std::vector<wchar_t>(kStringSize * kVariables, 0);
  ExecFlags flags{};
  // No callback registration: the plug-in then stays loaded as the host keeps it.
  Extra extra{&flags, nullptr, nullptr, nullptr};

  void Push(const std::wstring& text) {
    auto* entry = static_cast<StackEntry*>(
        GlobalAlloc(GPTR, sizeof(StackEntry) + kStringSize * sizeof(wchar_t)));
    if (entry == nullptr) return;
    lstrcpynW(entry->text, text.c_str(), kStringSize);
    entry->next = top;
    top = entry;
  }
  std::wstring Pop() {
    if (top == nullptr) return L"(empty stack)";
    StackEntry* entry = top;
    top = entry->next;
    std::wstring text = entry->text;
    GlobalFree(entry);
    return text;
  }
  ~Installer() {
    while (top != nullptr) Pop();
  }
};

// Pushes the arguments last to first (the command pops the first one first), calls the
// command with the host's control words and reads the error flag.
void Call(HMODULE plugin, HWND wizard, Installer& installer, const char* name,
          std::initializer_list<const wchar_t*> arguments) {
  // Exported under the names NSIS scripts call them by.
  const auto command =
      reinterpret_cast<Command>(reinterpret_cast<void*>(GetProcAddress(plugin, name)));
  if (command == nullptr) {
    Log("host: nsis %s is missing", name);
    return;
  }
  std::vector<const wchar_t*> reversed(arguments);
  for (auto at = reversed.rbegin(); at != reversed.rend(); ++at) installer.Push(*at);
  installer.flags.values[2] = 0;  // exec_error
  LoadHostControlWords();
  command(wizard, kStringSize, installer.variables.data(), &installer.top, &installer.extra);
  CheckHostControlWords(name);
  Log("host: nsis %s error flag %d", name, installer.flags.values[2]);
}

}  // namespace

void RunNsisCommands(HMODULE plugin, HWND wizard) {
  Installer installer;
  installer.flags.values[7] = 0x00010000;  // plugin_api_version
  Call(plugin, wizard, installer, "SetText", {L"credits.line1", L"Setup face by Duskwizard"});
  Call(plugin, wizard, installer, "AddCredit", {L"1", L"Fay Strict"});
  Call(plugin, wizard, installer, "AddComponent", {L"Extras>Strict", L"0", L"0", L"0"});
  Call(plugin, wizard, installer, "IsComponentSelected", {L"Main files"});
  Log("host: nsis IsComponentSelected \"Main files\" = %s", ToUtf8(installer.Pop()).c_str());
  Call(plugin, wizard, installer, "IsShortcutSelected", {L"desktop"});
  Log("host: nsis IsShortcutSelected desktop = %s", ToUtf8(installer.Pop()).c_str());
  // The uninstaller's page callback on a form that exists: it takes its argument and leaves
  // the form as it is (an uninstaller's form is made by this command, not by func01).
  Call(plugin, wizard, installer, "OpenUninstaller", {L"Strict"});
}

}  // namespace host
