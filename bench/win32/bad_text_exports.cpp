// The worst texts of tests/win32/BadTexts.h, 100,000 units, as the application's name
// through the real DLL under Wine: func08 and func03, then the first paint of the form.
// One kind per process, as a host meets it first (for the kinds that need the system's
// font fallback the time includes building its font collection, about 0.5 s once per
// process under Wine). Argument: the kind's index in bad_text::kKinds, -1 plain letters.
//
//   for k in -1 0 1 2 3 4 5 6 7 8; do wine64 build/x86_64/bad_text_exports.exe $k; done
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "include/duskwizard.h"
#include "tests/win32/BadTexts.h"
#include "tests/win32/RealLibrary.h"

namespace {

using dw::library_tests::HostText;

template <class F>
F Find(HMODULE m, const char* n) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, n)));
}

double Ms(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER f) {
  return 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  int kind = argc > 1 ? atoi(argv[1]) : -1;
  if (kind >= static_cast<int>(std::size(dw::bad_text::kKinds))) return 2;
  wchar_t path[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"DUSKWIZARD_DLL", path, MAX_PATH) == 0) {
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring self = path;
    for (int up = 0; up < 3; ++up) self.resize(self.find_last_of(L"\\/"));
    self += L"\\dist\\x86_64\\duskwizard.dll";
    lstrcpynW(path, self.c_str(), MAX_PATH);
  }
  HMODULE m = LoadLibraryW(path);
  if (!m) return 1;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"P";
  RegisterClassW(&wc);
  HWND wiz = CreateWindowExW(0, L"P", L"Setup", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400,
                             nullptr, nullptr, nullptr, nullptr);
  HWND next = CreateWindowExW(0, L"BUTTON", L"Next", WS_CHILD | WS_VISIBLE, 400, 300, 80, 24, wiz,
                              nullptr, nullptr, nullptr);
  HWND browse = CreateWindowExW(0, L"BUTTON", L"Browse", WS_CHILD | WS_VISIBLE, 300, 300, 80, 24,
                                wiz, nullptr, nullptr, nullptr);
  std::u16string text = kind < 0 ? dw::bad_text::Repeat(u"abcdefgh ", 100000)
                                 : dw::bad_text::kKinds[kind].make(100000);
  HostText name(text), space(u"100");
  LARGE_INTEGER f, a, b, c;
  QueryPerformanceFrequency(&f);
  Find<decltype(&func01)>(m, "func01")(wiz, next, browse);
  QueryPerformanceCounter(&a);
  Find<decltype(&func08)>(m, "func08")(name.get(), space.get());
  Find<decltype(&func03)>(m, "func03")();
  QueryPerformanceCounter(&b);
  HWND form = nullptr;
  for (HWND ch = GetWindow(wiz, GW_CHILD); ch; ch = GetWindow(ch, GW_HWNDNEXT)) {
    wchar_t cls[64] = {};
    GetClassNameW(ch, cls, 64);
    if (!wcsncmp(cls, L"DuskwizardForm", 14)) form = ch;
  }
  if (form) {
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  QueryPerformanceCounter(&c);
  printf("%-34s func08+func03 %8.1f ms, first paint %8.1f ms\n",
         kind < 0 ? "plain" : dw::bad_text::kKinds[kind].name, Ms(a, b, f), Ms(b, c, f));
  fflush(stdout);
  ExitProcess(0);
}
