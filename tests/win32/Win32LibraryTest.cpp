// The real library (dist/<arch>/duskwizard.dll) in a small host, run under Wine: what the
// form leaves to the host's windows (activation, focus, their styles once it is closed),
// and unloading as hosts do: after FreeLibrary nothing of it may run any more, whatever
// still points at it (a screen reader's object, the windows and hooks of a form shown on
// another thread, a message of the form that the host's handler answers by unloading it).
// Each case loads the library anew; the case that keeps the library loaded comes last.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "include/duskwizard.h"
#include "platform/FloatingPointGuard.h"
#include "platform/win32/WinInclude.h"
#include "tests/win32/RealLibrary.h"

namespace dw {
namespace {

using library_tests::HostText;
using library_tests::LibraryPath;
using library_tests::Pump;

struct Library {
  HMODULE module = nullptr;
  decltype(&func01) f01 = nullptr;
  decltype(&func02) f02 = nullptr;
  decltype(&func03) f03 = nullptr;
  decltype(&func08) f08 = nullptr;

  bool Load() {
    module = LoadLibraryW(LibraryPath().c_str());
    if (!module) return false;
    f01 = Find<decltype(f01)>("func01");
    f02 = Find<decltype(f02)>("func02");
    f03 = Find<decltype(f03)>("func03");
    f08 = Find<decltype(f08)>("func08");
    return f01 && f02 && f03 && f08;
  }
  template <class F>
  F Find(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }
  bool Mapped() const {
    HMODULE found = nullptr;
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, LibraryPath().c_str(),
                              &found) != FALSE;
  }
};

// The host's wizard window: a plain window with a Next and a Browse button. Its close
// request may unload the library, as a host that ends its wizard there would.
HMODULE unload_on_close = nullptr;
int close_requests = 0;
// When set, the close request first has a worker thread call func02.
decltype(&func02) worker_closes_form = nullptr;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    ++close_requests;
    if (worker_closes_form) std::thread(worker_closes_form).join();
    if (unload_on_close) {
      HMODULE module = unload_on_close;
      unload_on_close = nullptr;
      FreeLibrary(module);
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

struct Host {
  HWND wizard = nullptr;
  HWND next = nullptr;
  HWND browse = nullptr;

  explicit Host(DWORD visible = 0) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"UnloadTestHost";
    RegisterClassW(&windowClass);  // once; later calls fail harmlessly
    wizard = CreateWindowExW(0, L"UnloadTestHost", L"Setup", WS_OVERLAPPEDWINDOW | visible, 0, 0,
                             600, 400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    next = CreateWindowExW(0, L"BUTTON", L"Next", WS_CHILD | WS_VISIBLE, 400, 300, 80, 24, wizard,
                           nullptr, nullptr, nullptr);
    browse = CreateWindowExW(0, L"BUTTON", L"Browse", WS_CHILD | WS_VISIBLE, 300, 300, 80, 24,
                             wizard, nullptr, nullptr, nullptr);
  }

  // The form's window among the wizard window's children, if any.
  HWND Form() const {
    for (HWND child = GetWindow(wizard, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t name[64] = {};
      GetClassNameW(child, name, 64);
      if (std::wcsncmp(name, L"DuskwizardForm", 14) == 0) return child;
    }
    return nullptr;
  }
};

// Loaded, fed and shown in `host`, as a script does.
void ShowForm(Library& library, Host& host) {
  const HostText name(u"Nightfall");
  const HostText space(u"100");
  library.f08(name.get(), space.get());
  library.f01(host.wizard, host.next, host.browse);
  library.f03();
  Pump(50);
}

IAccessible* ClientOf(HWND window) {
  IAccessible* client = nullptr;
  AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                             reinterpret_cast<void**>(&client));
  return client;
}

bool Disconnected(HRESULT result) {
  return result == CO_E_OBJNOTCONNECTED || result == RPC_E_DISCONNECTED;
}

class Win32LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (GetFileAttributesW(LibraryPath().c_str()) == INVALID_FILE_ATTRIBUTES) {
      GTEST_SKIP() << "the library is not built (set DUSKWIZARD_DLL)";
    }
    ASSERT_TRUE(library.Load());
  }
  void TearDown() override { CoUninitialize(); }
  Library library;
};

// The form shows inside the host's window without taking the activation, the foreground
// or the focus from it; closed, it takes back the style bits it gave the host's windows.
TEST_F(Win32LibraryTest, TheFormLeavesTheHostItsFocusAndItsStyles) {
  Host host(WS_VISIBLE);
  SetForegroundWindow(host.wizard);
  SetActiveWindow(host.wizard);
  SetFocus(host.next);
  Pump(50);
  const LONG hostStyle = GetWindowLongW(host.wizard, GWL_STYLE);
  const LONG browseStyle = GetWindowLongW(host.browse, GWL_STYLE);
  ShowForm(library, host);
  ASSERT_NE(host.Form(), nullptr);
  EXPECT_TRUE(IsWindowVisible(host.Form()));
  EXPECT_EQ(GetActiveWindow(), host.wizard);
  EXPECT_EQ(GetForegroundWindow(), host.wizard);
  EXPECT_EQ(GetFocus(), host.next);
  // Nor does a press on it.
  EXPECT_EQ(SendMessageW(host.Form(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(host.wizard),
                         MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
            MA_NOACTIVATE);
  EXPECT_NE(GetWindowLongW(host.browse, GWL_STYLE), browseStyle) << "the form clips it";
  library.f02();
  EXPECT_EQ(GetWindowLongW(host.wizard, GWL_STYLE), hostStyle);
  EXPECT_EQ(GetWindowLongW(host.browse, GWL_STYLE), browseStyle);
  FreeLibrary(library.module);
  EXPECT_FALSE(library.Mapped());
  ShowWindow(host.wizard, SW_HIDE);
}

// A screen reader keeps the form's object across func02 and FreeLibrary: its later calls
// are refused and its Release returns, although the library's code is gone.
TEST_F(Win32LibraryTest, AHeldAccessibleObjectOutlivesTheLibrary) {
  Host host;
  ShowForm(library, host);
  const HWND form = host.Form();
  ASSERT_NE(form, nullptr);
  IAccessible* client = ClientOf(form);
  ASSERT_NE(client, nullptr);
  long count = 0;
  ASSERT_EQ(client->get_accChildCount(&count), S_OK);
  EXPECT_GT(count, 0);
  IEnumVARIANT* enumerator = nullptr;
  ASSERT_EQ(client->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&enumerator)), S_OK);

  library.f02();
  FreeLibrary(library.module);
  ASSERT_FALSE(library.Mapped()) << "a held object must not keep the library loaded";
  EXPECT_FALSE(IsWindow(form));

  EXPECT_TRUE(Disconnected(client->get_accChildCount(&count)));
  VARIANT self;
  VariantInit(&self);
  BSTR name = nullptr;
  EXPECT_TRUE(Disconnected(client->get_accName(self, &name)));
  long left = 0, top = 0, width = 0, height = 0;
  EXPECT_TRUE(Disconnected(client->accLocation(&left, &top, &width, &height, self)));
  EXPECT_TRUE(Disconnected(client->accDoDefaultAction(self)));
  VARIANT item;
  VariantInit(&item);
  ULONG fetched = 0;
  EXPECT_TRUE(Disconnected(enumerator->Next(1, &item, &fetched)));
  enumerator->Release();
  client->Release();
  client->Release();  // one more than it holds: the orphan counts nothing
  Pump(50);
  DestroyWindow(host.wizard);
}

// The host's window goes first (the form's window inside it with it): the object then
// answers that it is disconnected, not the form it no longer shows.
TEST_F(Win32LibraryTest, DestroyingTheHostWindowDisconnectsTheObject) {
  Host host;
  ShowForm(library, host);
  IAccessible* client = ClientOf(host.Form());
  ASSERT_NE(client, nullptr);
  DestroyWindow(host.wizard);
  long count = -1;
  EXPECT_TRUE(Disconnected(client->get_accChildCount(&count)));
  VARIANT self;
  VariantInit(&self);
  VARIANT role;
  VariantInit(&role);
  EXPECT_TRUE(Disconnected(client->get_accRole(self, &role)));
  library.f02();
  FreeLibrary(library.module);
  EXPECT_FALSE(library.Mapped());
  client->Release();
}

// Unloaded on the form's thread without func02: the form's windows go, and the style bits
// it gave the host's windows are taken back.
TEST_F(Win32LibraryTest, UnloadWithoutClosingTheFormTakesEverythingAway) {
  Host host;
  const LONG hostStyle = GetWindowLongW(host.wizard, GWL_STYLE);
  const LONG nextStyle = GetWindowLongW(host.next, GWL_STYLE);
  ShowForm(library, host);
  ASSERT_NE(host.Form(), nullptr);
  EXPECT_NE(GetWindowLongW(host.wizard, GWL_STYLE), hostStyle) << "the form clips the host";
  FreeLibrary(library.module);
  EXPECT_FALSE(library.Mapped());
  EXPECT_EQ(host.Form(), nullptr);
  EXPECT_EQ(GetWindowLongW(host.wizard, GWL_STYLE), hostStyle);
  EXPECT_EQ(GetWindowLongW(host.next, GWL_STYLE), nextStyle);
  Pump(100);
  DestroyWindow(host.wizard);
}

// A worker thread unloads the library while the form is shown on this one, its timers
// running: none of its windows may run the unmapped code afterwards.
TEST_F(Win32LibraryTest, UnloadFromAnotherThreadLeavesNothingPointingIntoIt) {
  Host host;
  ShowForm(library, host);
  const HWND form = host.Form();
  ASSERT_NE(form, nullptr);
  std::thread worker([module = library.module] { FreeLibrary(module); });
  worker.join();
  EXPECT_FALSE(library.Mapped());
  // The timers' next ticks, paints and the closing of the windows come here.
  InvalidateRect(form, nullptr, FALSE);
  Pump(300);
  EXPECT_FALSE(IsWindow(form));
  EXPECT_EQ(host.Form(), nullptr);
  DestroyWindow(host.wizard);
}

// The form's client area as the screen shows it, one 0x00RRGGBB value a pixel.
std::vector<std::uint32_t> FormPixels(HWND form) {
  RECT client{};
  GetClientRect(form, &client);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(client.right) * client.bottom);
  HDC screen = GetDC(form);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  GdiFlush();
  std::memcpy(pixels.data(), bits, pixels.size() * sizeof(std::uint32_t));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(form, screen);
  for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
  return pixels;
}

// The Welcome page, shown in a visible host and settled, as the screen shows it.
std::vector<std::uint32_t> WelcomePixels(Library& library) {
  Host host(WS_VISIBLE);
  ShowForm(library, host);
  Pump(800);
  const HWND form = host.Form();
  if (form == nullptr) return {};
  RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump(100);
  std::vector<std::uint32_t> pixels = FormPixels(form);
  library.f02();
  DestroyWindow(host.wizard);
  return pixels;
}

// A host with any control words (every exception unmasked but the inexact result, which
// the system's own code raises all the time; rounding toward zero; 24-bit precision) sees
// no exception, gets its words back from every call, and the form draws the same pixels as
// under the default words.
TEST_F(Win32LibraryTest, AnyHostControlWordsDrawTheSameFrame) {
  const std::vector<std::uint32_t> usual = WelcomePixels(library);
  FreeLibrary(library.module);
  ASSERT_FALSE(usual.empty());

  const std::uint16_t savedX87 = ReadX87ControlWord();
  const std::uint32_t savedMxcsr = ReadMxcsr();
  constexpr std::uint16_t kOddX87 = 0x0C60;
  constexpr std::uint32_t kOddMxcsr = 0x7000;
  LoadX87ControlWord(kOddX87);
  LoadMxcsr(kOddMxcsr);
  const bool loaded = library.Load();
  const std::vector<std::uint32_t> odd =
      loaded ? WelcomePixels(library) : std::vector<std::uint32_t>{};
  const std::uint16_t afterX87 = ReadX87ControlWord();
  const std::uint32_t afterMxcsr = ReadMxcsr();
  LoadX87ControlWord(savedX87);
  LoadMxcsr(savedMxcsr);
  FreeLibrary(library.module);

  ASSERT_TRUE(loaded);
  EXPECT_EQ(afterX87 & kX87ControlBits, kOddX87 & kX87ControlBits);
  EXPECT_EQ(afterMxcsr & ~kMxcsrFlags, kOddMxcsr);
  ASSERT_EQ(odd.size(), usual.size());
  std::size_t different = 0;
  for (std::size_t i = 0; i < odd.size(); ++i) different += odd[i] != usual[i] ? 1 : 0;
  EXPECT_EQ(different, 0u) << "of " << odd.size() << " pixels";
}

// The centre of the Next button (DIPs at 96 DPI are pixels).
void ClickNext(HWND form) {
  const LPARAM at = MAKELPARAM(735, 480);
  SendMessageW(form, WM_MOUSEMOVE, 0, at);
  SendMessageW(form, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(form, WM_LBUTTONUP, 0, at);
}

HMODULE unload_in_timer = nullptr;
int unloads_in_timer = 0;

void CALLBACK UnloadingTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (unload_in_timer == nullptr) return;
  HMODULE module = unload_in_timer;
  unload_in_timer = nullptr;
  ++unloads_in_timer;
  FreeLibrary(module);
}

// The host's timer unloads the library while the page slides from Welcome to Information,
// inside the slide's own message loop: the loop returns into the library, which must still
// be there. (In a process of its own: the library then stays loaded for good.)
TEST_F(Win32LibraryTest, UnloadInsideAPageSlideKeepsTheLibraryLoaded) {
  EXPECT_EXIT(
      {
        Host host;
        ShowForm(library, host);
        Pump(600);
        unload_in_timer = library.module;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, UnloadingTimer);
        ClickNext(host.Form());
        KillTimer(nullptr, timer);
        Pump(100);
        std::_Exit(unloads_in_timer == 1 && library.Mapped() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// The close button's WM_CLOSE: the host's handler has a worker call func02 (queued for the
// form's thread), then unloads the library. The queued func02 runs later inside the form's
// own window procedure and must not drop the reference that keeps the library loaded.
TEST_F(Win32LibraryTest, AQueuedFunc02KeepsTheLibraryLoaded) {
  EXPECT_EXIT(
      {
        Host host;
        ShowForm(library, host);
        const HWND form = host.Form();
        RECT client{};
        GetClientRect(form, &client);
        const int x = client.right - client.right * 23 / 854;
        const int y = client.bottom * 16 / 512;
        worker_closes_form = library.f02;
        unload_on_close = library.module;
        SendMessageW(form, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        SendMessageW(form, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(form, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        // The queued func02 and whatever the form's timers do afterwards.
        Pump(300);
        std::_Exit(close_requests == 1 && library.Mapped() && !IsWindowVisible(form) ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// The form's close button sends WM_CLOSE to the host, whose handler unloads the library:
// the send returns into the library, which must still be there (it keeps itself loaded).
TEST_F(Win32LibraryTest, UnloadInsideAMessageTheFormSentKeepsTheLibraryLoaded) {
  Host host;
  ShowForm(library, host);
  const HWND form = host.Form();
  ASSERT_NE(form, nullptr);
  RECT client{};
  GetClientRect(form, &client);
  // The close button: the title bar's last 46 of 854 columns, its top 32 of 512 rows.
  const int x = client.right - client.right * 23 / 854;
  const int y = client.bottom * 16 / 512;
  close_requests = 0;
  unload_on_close = library.module;
  SendMessageW(form, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageW(form, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(form, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  EXPECT_EQ(close_requests, 1);
  EXPECT_EQ(unload_on_close, nullptr) << "the host unloaded the library in its handler";
  EXPECT_TRUE(library.Mapped());
  Pump(50);
  // The form's window goes with the host's, and its keyboard hook with it.
  DestroyWindow(host.wizard);
  Pump(50);
}

}  // namespace
}  // namespace dw
