// duskwizard.dll as a host installer sees it: loaded with LoadLibraryW, its exports
// found by name with GetProcAddress and called through pointers of the declared types, so
// that each call uses the export's own convention (cdecl or stdcall on 32-bit Windows).
#pragma once

#include <windows.h>

#include <string>
#include <type_traits>
#include <utility>

#include "duskwizard.h"
#include "host/StrictFloatingPoint.h"

namespace host {

// One export: called like the function, with the host's control words loaded before the
// call and checked after it (--strict-fpu).
template <class Function>
struct Export {
  Function pointer = nullptr;
  const char* name = "";

  explicit operator bool() const { return pointer != nullptr; }
  template <class... Arguments>
  auto operator()(Arguments... arguments) const {
    LoadHostControlWords();
    if constexpr (std::is_void_v<decltype(pointer(arguments...))>) {
      pointer(arguments...);
      CheckHostControlWords(name);
    } else {
      const auto result = pointer(arguments...);
      CheckHostControlWords(name);
      return result;
    }
  }
};

struct PluginLibrary {
  HMODULE module = nullptr;
  Export<decltype(&func01)> Func01;
  Export<decltype(&func02)> Func02;
  Export<decltype(&func03)> Func03;
  Export<decltype(&func04)> Func04;
  Export<decltype(&func05)> Func05;
  Export<decltype(&func06)> Func06;
  Export<decltype(&func07)> Func07;
  Export<decltype(&func08)> Func08;
  Export<decltype(&func09)> Func09;
  Export<decltype(&func10)> Func10;
  Export<decltype(&func11)> Func11;
  Export<decltype(&func12)> Func12;
  Export<decltype(&func13)> Func13;
  Export<decltype(&func14)> Func14;
  Export<decltype(&func15)> Func15;
  // The UTF-16 form of func04; null in a DLL without it.
  Export<void(__cdecl*)(const wchar_t* directory)> SetDirectoryW;
  Export<decltype(&dwSetLanguage)> SetLanguage;
  Export<decltype(&dwSetText)> SetText;
  // Null in a DLL without the author's brand.
  Export<decltype(&dwSetStyle)> SetStyle;
  // The finish choices; null in a DLL without them.
  Export<decltype(&dwAddFinishOption)> AddFinishOption;
  Export<decltype(&dwIsFinishOptionChecked)> IsFinishOptionChecked;
  Export<decltype(&dwSetRestartNeeded)> SetRestartNeeded;
  Export<decltype(&dwIsRestartChosen)> IsRestartChosen;

  // False, with the reason logged, when the file or any export is missing.
  bool Load(const std::wstring& path);
};

}  // namespace host
