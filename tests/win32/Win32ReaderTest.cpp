// The real library (dist/<arch>/duskwizard.dll) heard as a screen reader hears it: a
// WinEvent hook out of context (the events arrive as messages of the hooking thread, as they
// reach a screen reader's process), the form pressed through its accessible object.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "include/duskwizard.h"
#include "platform/win32/WinInclude.h"
#include "tests/win32/RealLibrary.h"

namespace dw {
namespace {

using library_tests::HostText;
using library_tests::LibraryPath;
using library_tests::Pump;

struct Heard {
  DWORD event;
  HWND window;
  LONG object;
  LONG child;
};
std::vector<Heard> heard;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  heard.push_back({event, window, object, child});
}

VARIANT Child(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

std::wstring NameOf(IAccessible& client, long id) {
  BSTR name = nullptr;
  std::wstring text;
  if (client.get_accName(Child(id), &name) == S_OK && name) text = name;
  SysFreeString(name);
  return text;
}

long FindByName(IAccessible& client, const std::wstring& wanted) {
  long count = 0;
  client.get_accChildCount(&count);
  for (long id = 1; id <= count + 64; ++id) {
    if (NameOf(client, id) == wanted) return id;
  }
  return -1;
}

// A host's wizard window with a Next and a Browse button, the form shown in it as a script
// shows it. The host keeps its own focus, as the form leaves it.
class Win32ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (GetFileAttributesW(LibraryPath().c_str()) == INVALID_FILE_ATTRIBUTES) {
      GTEST_SKIP() << "the library is not built (set DUSKWIZARD_DLL)";
    }
    module_ = LoadLibraryW(LibraryPath().c_str());
    ASSERT_NE(module_, nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ReaderTestHost";
    RegisterClassW(&windowClass);
    wizard_ = CreateWindowExW(0, L"ReaderTestHost", L"Setup", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                              0, 600, 400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND next = CreateWindowExW(0, L"BUTTON", L"Next", WS_CHILD | WS_VISIBLE, 400, 300, 80, 24,
                                wizard_, nullptr, nullptr, nullptr);
    HWND browse = CreateWindowExW(0, L"BUTTON", L"Browse", WS_CHILD | WS_VISIBLE, 300, 300, 80, 24,
                                  wizard_, nullptr, nullptr, nullptr);
    SetFocus(next);
    const HostText name(u"Nightfall");
    const HostText space(u"100");
    Find<decltype(&func08)>("func08")(name.get(), space.get());
    Find<decltype(&func01)>("func01")(wizard_, next, browse);
    Find<decltype(&func03)>("func03")();
    Pump(100);
    for (HWND child = GetWindow(wizard_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t name[64] = {};
      GetClassNameW(child, name, 64);
      if (std::wcsncmp(name, L"DuskwizardForm", 14) == 0) form_ = child;
    }
    ASSERT_NE(form_, nullptr);
  }
  void TearDown() override {
    if (module_) {
      Find<decltype(&func02)>("func02")();
      FreeLibrary(module_);
    }
    if (wizard_) DestroyWindow(wizard_);
    Pump(50);
    CoUninitialize();
  }
  template <class F>
  F Find(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

  HMODULE module_ = nullptr;
  HWND wizard_ = nullptr;
  HWND form_ = nullptr;
};

// Next pressed on the Welcome page: the reader hears an element of the Information page (its
// title shown, or the focus or a name on it), not only the form itself.
TEST_F(Win32ReaderTest, ThePageThatNextBringsIsAnnounced) {
  IAccessible* client = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(form_, static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&client)),
            S_OK);
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_VALUECHANGE, nullptr, Hear,
                                       GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  Pump(300);
  heard.clear();
  const long next = FindByName(*client, L"Next");
  ASSERT_GT(next, 0);
  ASSERT_EQ(client->accDoDefaultAction(Child(next)), S_OK);
  Pump(1500);
  UnhookWinEvent(hook);

  std::vector<std::wstring> announced;
  std::wstring seen;
  for (const Heard& event : heard) {
    if (event.window != form_ || event.object != OBJID_CLIENT) continue;
    seen += std::to_wstring(event.event - EVENT_OBJECT_SHOW) + L":" + std::to_wstring(event.child) +
            L" ";
    if (event.child == CHILDID_SELF) continue;
    if (event.event == EVENT_OBJECT_SHOW || event.event == EVENT_OBJECT_FOCUS ||
        event.event == EVENT_OBJECT_NAMECHANGE) {
      announced.push_back(NameOf(*client, event.child));
    }
  }
  // The Information page's title is the application's name.
  EXPECT_NE(std::find(announced.begin(), announced.end(), L"Nightfall"), announced.end())
      << "events (kind - show : child): " << std::string(seen.begin(), seen.end());
  client->Release();
}

}  // namespace
}  // namespace dw
