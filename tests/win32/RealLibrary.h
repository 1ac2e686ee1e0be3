// What the tests that load the real library share: where the library is, host strings as
// the host this library is made for passes them, and the host's message loop.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/WinInclude.h"

namespace dw::library_tests {

// The library's path: $DUSKWIZARD_DLL, else dist/<arch>/duskwizard.dll two folders above
// this program (build/<arch>/).
inline std::wstring LibraryPath() {
  wchar_t given[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"DUSKWIZARD_DLL", given, MAX_PATH);
  if (length > 0 && length < MAX_PATH) return given;
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  for (int up = 0; up < 3; ++up) path.resize(path.find_last_of(L"\\/"));
#if defined(__i386__)
  return path + L"\\dist\\i686\\duskwizard.dll";
#else
  return path + L"\\dist\\x86_64\\duskwizard.dll";
#endif
}

// A HostString: reference count and length in the 8 bytes before the text.
struct HostText {
  explicit HostText(const std::u16string& text) {
    words.resize(2 + text.size() / 2 + 1, 0);
    words[0] = 1;
    words[1] = static_cast<std::int32_t>(text.size());
    std::memcpy(&words[2], text.data(), text.size() * sizeof(char16_t));
  }
  const char16_t* get() const { return reinterpret_cast<const char16_t*>(&words[2]); }
  std::vector<std::int32_t> words;
};

// The host's message loop for a while: the form's timers, paints and posted calls run.
inline void Pump(int milliseconds) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
  MSG message;
  while (static_cast<int>(end - GetTickCount()) > 0) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(2);
  }
}

}  // namespace dw::library_tests
