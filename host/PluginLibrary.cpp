/*
 * Loads the plug-in and fills each Export of PluginLibrary with its name and address. The required
 * exports go through Find, which logs a missing name and makes Load fail. The optional ones
 * (dwSetDirectory, dwSetStyle and the four finish exports) are looked up without a check, so a DLL
 * lacking them still loads, and those Exports keep a null pointer and test false.
 */
#include "host/PluginLibrary.h"

#include "host/HostLog.h"

namespace host {

namespace {

template <typename Function>
bool Find(HMODULE module, const char* name, Export<Function>* out) {
  // Set before the lookup, so each Export carries its own name into CheckHostControlWords's log.
  out->name = name;
  FARPROC address = GetProcAddress(module, name);
  if (!address) {
    Log("host: export %s is missing", name);
    return false;
  }
  out->pointer = reinterpret_cast<Function>(reinterpret_cast<void*>(address));
  return true;
}

}  // namespace

bool PluginLibrary::Load(const std::wstring& path) {
  module = LoadLibraryW(path.c_str());
  if (!module) {
    Log("host: cannot load %s (error %lu)", ToUtf8(path).c_str(), GetLastError());
    return false;
  }
  SetDirectoryW.name = "dwSetDirectory";
  SetDirectoryW.pointer = reinterpret_cast<decltype(SetDirectoryW.pointer)>(
      reinterpret_cast<void*>(GetProcAddress(module, "dwSetDirectory")));
  SetStyle.name = "dwSetStyle";
  SetStyle.pointer = reinterpret_cast<decltype(SetStyle.pointer)>(
      reinterpret_cast<void*>(GetProcAddress(module, "dwSetStyle")));
  const auto optional = [this](const char* name, auto* out) {
    out->name = name;
    out->pointer = reinterpret_cast<decltype(out->pointer)>(
        reinterpret_cast<void*>(GetProcAddress(module, name)));
  };
  optional("dwAddFinishOption", &AddFinishOption);
  optional("dwIsFinishOptionChecked", &IsFinishOptionChecked);
  optional("dwSetRestartNeeded", &SetRestartNeeded);
  optional("dwIsRestartChosen", &IsRestartChosen);
  // The && chain stops at the first missing export, so only that name is logged and the later
  // required Exports keep a null pointer.
  return Find(module, "func01", &Func01) && Find(module, "func02", &Func02) &&
         Find(module, "func03", &Func03) && Find(module, "func04", &Func04) &&
         Find(module, "func05", &Func05) && Find(module, "func06", &Func06) &&
         Find(module, "func07", &Func07) && Find(module, "func08", &Func08) &&
         Find(module, "func09", &Func09) && Find(module, "func10", &Func10) &&
         Find(module, "func11", &Func11) && Find(module, "func12", &Func12) &&
         Find(module, "func13", &Func13) && Find(module, "func14", &Func14) &&
         Find(module, "func15", &Func15) && Find(module, "dwSetLanguage", &SetLanguage) &&
         Find(module, "dwSetText", &SetText);
}

}  // namespace host
