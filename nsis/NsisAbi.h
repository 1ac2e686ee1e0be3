// What an NSIS installer hands a plug-in command, as its Unicode builds lay it out: the
// stack, the variables, the execution flags and the registration of the plug-in callback.
// Declared here from NSIS's documented plug-in interface; char16_t stands for its 16-bit
// TCHAR so that the adapter also builds (and is tested) natively.
#pragma once

#include <cstdint>

#if defined(_WIN32) && defined(__i386__)
#define DW_NSIS_CDECL __attribute__((__cdecl__))
#define DW_NSIS_STDCALL __attribute__((__stdcall__))
#else
#define DW_NSIS_CDECL
#define DW_NSIS_STDCALL
#endif

namespace dw::nsis {

// One entry of NSIS's stack: the next entry and the text, string_size code units long.
struct StackEntry {
  StackEntry* next;
  char16_t text[1];
};

// NSIS's exec_flags_t: the fields up to the ones this adapter reads are fixed by its
// plug-in interface version 1.
struct ExecFlags {
  std::int32_t autoclose;
  std::int32_t all_user_var;
  std::int32_t exec_error;
  std::int32_t abort;
  std::int32_t exec_reboot;
  std::int32_t reboot_called;
  std::int32_t cur_insttype;
  std::int32_t plugin_api_version;
  std::int32_t silent;
  std::int32_t instdir_error;
  std::int32_t rtl;
  std::int32_t errlvl;
  std::int32_t alter_reg_view;
  std::int32_t status_update;
};

// The messages NSIS sends a registered callback: the last one, and the one after
// .onGUIEnd (the wizard's window is gone or going).
enum PluginMessage : int { kUnload = 0, kGuiUnload = 1 };

using PluginCallback = std::uintptr_t(DW_NSIS_CDECL*)(PluginMessage);

struct ExtraParameters {
  ExecFlags* exec_flags;
  int(DW_NSIS_STDCALL* ExecuteCodeSegment)(int, void*);
  void(DW_NSIS_STDCALL* validate_filename)(char16_t*);
  // 0 once registered, 1 when it already was, negative on failure.
  int(DW_NSIS_STDCALL* RegisterPluginCallback)(void* module, PluginCallback callback);
};

// Indexes into the variables block ($0..$9, $R0..$R9, then the named ones).
enum Variable : int {
  kVariable0 = 0,
  kVariableR0 = 10,
  kCommandLine = 20,
  kInstallDirectory = 21,
  kOutputDirectory = 22,
  kExeDirectory = 23,
  kLanguage = 24,
  kVariableCount = 25,
};

}  // namespace dw::nsis
