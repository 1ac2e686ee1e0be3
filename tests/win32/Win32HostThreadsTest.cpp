// The plug-in with real Windows threads and windows (run under Wine): a host whose worker
// calls the exports while the form's thread clicks the host's Next, a Next button that is
// disabled, a host window disabled by a modal question, a busy form's thread asked a
// question by a worker, and wake-up messages forged by others. A watchdog turns a hang
// into a failure.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <list>
#include <string>

#include "duskwizard.h"
#include "form/HostNextClicks.h"
#include "form/WizardForm.h"
#include "platform/Platform.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/WinInclude.h"
#include "plugin/FormCalls.h"
#include "plugin/Lifetime.h"
#include "plugin/PluginState.h"
#include "toolkit/Label.h"
#include "toolkit/TabControl.h"

namespace dw {
namespace {

// What the host's Next button does on each click it takes (counted from 1).
std::function<void(int)> g_on_next_click;
std::atomic<int> g_next_clicks{0};
std::atomic<int> g_clicks_while_wizard_disabled{0};
HWND g_wizard = nullptr;

LRESULT CALLBACK NextButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A button takes a click only while it is enabled; its window ignores it otherwise.
  if (message == WM_LBUTTONUP && IsWindowEnabled(window)) {
    if (!IsWindowEnabled(g_wizard)) ++g_clicks_while_wizard_disabled;
    const int click = ++g_next_clicks;
    if (g_on_next_click) g_on_next_click(click);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeWindow(const wchar_t* className, WNDPROC procedure, DWORD style, HWND parent, int x, int y,
                int width, int height) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
  return CreateWindowExW(0, className, L"", style, x, y, width, height, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

DWORD WINAPI WatchOver(void* finished) {
  if (WaitForSingleObject(static_cast<HANDLE>(finished), 30'000) != WAIT_OBJECT_0) {
    std::fputs("Win32HostThreadsTest: FAILED: the test hung\n", stderr);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
  }
  return 0;
}

// Fails the whole run rather than hanging it, unless the test ends in time.
struct Watchdog {
  HANDLE finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, WatchOver, finished, 0, nullptr);
  ~Watchdog() {
    SetEvent(finished);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(finished);
  }
};

// Handles this thread's messages until done() or the time is up; true when done.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return true;
}

DWORD WINAPI RunWork(void* work) {
  (*static_cast<std::function<void()>*>(work))();
  return 0;
}

HANDLE StartThread(std::function<void()>* work) {
  return CreateThread(nullptr, 0, RunWork, work, 0, nullptr);
}

class Win32HostThreadsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallWin32Platform();
    PluginLoaded();
  }

  void SetUp() override {
    ResetPluginState();
    g_next_clicks = 0;
    g_clicks_while_wizard_disabled = 0;
    g_on_next_click = nullptr;
    wizard = MakeWindow(L"DwThreadsHost", DefWindowProcW, WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr,
                        100, 100, 500, 400);
    g_wizard = wizard;
    next = MakeWindow(L"DwThreadsNext", NextButtonProc, WS_CHILD | WS_VISIBLE, wizard, 400, 350, 80,
                      24);
    browse = MakeWindow(L"DwThreadsBrowse", DefWindowProcW, WS_CHILD | WS_VISIBLE, wizard, 300, 350,
                        80, 24);
    func01(reinterpret_cast<DuskwizardWindow>(wizard), reinterpret_cast<DuskwizardWindow>(next),
           reinterpret_cast<DuskwizardWindow>(browse));
    std::u16string name = u"Nightfall";
    std::u16string space = u"10";
    func08(HostString(name), HostString(space));
    func04("C:\\Games\\Nightfall");
    func03();
    ASSERT_NE(State().WizardForm, nullptr);
  }

  void TearDown() override {
    g_on_next_click = nullptr;
    ResetPluginState();
    DestroyWindow(wizard);
  }

  // A HostString: length and reference count before the text, as the host lays it out.
  DuskwizardHostString HostString(const std::u16string& text) {
    auto& buffer = strings_.emplace_back();
    buffer.assign(4, u'\0');
    const auto length = static_cast<std::uint32_t>(text.size());
    buffer[2] = static_cast<char16_t>(length & 0xFFFF);
    buffer[3] = static_cast<char16_t>(length >> 16);
    buffer += text;
    buffer.push_back(u'\0');
    return reinterpret_cast<DuskwizardHostString>(buffer.data() + 4);
  }

  TTabControl& Stages() { return *State().WizardForm->Find<TTabControl>("TabControl3"); }
  int Stage() { return State().WizardForm ? Stages().TabIndex() : -1; }
  // The Installation stage as "Install" enters it: the clicks begin when the header ends.
  void EnterInstallation() { Stages().SetTabIndex(3); }

  Watchdog watchdog;
  HWND wizard = nullptr;
  HWND next = nullptr;
  HWND browse = nullptr;
  std::list<std::u16string> strings_;
};

// The host's install step runs on a worker that reports through the exports while the
// form's thread is still clicking: nothing waits for the other, the worker's func05 ends
// the clicks, and its progress and outcome arrive in order.
TEST_F(Win32HostThreadsTest, AWorkerReportsWhileTheFormClicks) {
  HANDLE worker = nullptr;
  std::atomic<bool> workerDone{false};
  std::function<void()> install = [&] {
    Sleep(30);
    func06("Copying files", "data1.pak", 1, 2);
    func05();
    for (int done = 1; done <= 20; ++done) func06("Copying files", "data2.pak", done, 20);
    func07(1);
    workerDone = true;
  };
  g_on_next_click = [&](int click) {
    // The host reaches its installing step on the second click and starts its worker.
    if (click == 2) worker = StartThread(&install);
  };
  EnterInstallation();
  ASSERT_TRUE(PumpUntil([&] { return workerDone.load() && Stage() == 4; }, 10'000))
      << "clicks " << g_next_clicks.load() << ", stage " << Stage();
  EXPECT_EQ(WaitForSingleObject(worker, 5000), WAIT_OBJECT_0);
  CloseHandle(worker);
  EXPECT_GE(g_next_clicks.load(), 2);
  EXPECT_LE(g_next_clicks.load(), HostNextClicks::kMaxInstallClicks);
  EXPECT_EQ(State().InstallReady, 1);
  EXPECT_EQ(State().WizardForm->Find<TLabel>("Label116")->Text(), u"data2.pak");
}

// A disabled Next (a licence page not yet accepted) takes no click: the clicks stop at
// once, the form stays on the Installation stage and the outcome still arrives.
TEST_F(Win32HostThreadsTest, ADisabledNextEndsTheClicks) {
  EnableWindow(next, FALSE);
  EnterInstallation();
  PumpUntil([] { return false; }, 1000);
  EXPECT_EQ(g_next_clicks.load(), 0);
  EXPECT_EQ(Stage(), 3);
  func07(1);
  EXPECT_EQ(Stage(), 4);
}

// A modal question of the host disables its window: no click until it is answered, then
// the clicks go on from where they were.
TEST_F(Win32HostThreadsTest, NoClickWhileTheHostIsDisabledByAQuestion) {
  g_on_next_click = [](int click) {
    if (click == 1) func05();
  };
  EnableWindow(wizard, FALSE);
  EnterInstallation();
  PumpUntil([] { return false; }, 1000);
  EXPECT_EQ(g_next_clicks.load(), 0);
  EnableWindow(wizard, TRUE);
  EXPECT_TRUE(PumpUntil([] { return g_next_clicks >= 1; }, 2000));
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(g_next_clicks.load(), 1);
  EXPECT_EQ(g_clicks_while_wizard_disabled.load(), 0);
}

// A question from a worker while the form's thread is busy (here: asleep) returns within
// the bound with the last answer; the queue runs when the form's thread pumps again.
TEST_F(Win32HostThreadsTest, AWorkersQuestionToABusyFormThreadReturns) {
  std::u16string path = u"Extras";
  func09(HostString(path), 0, 0, 0);
  ASSERT_EQ(func10(HostString(path)), 1);
  std::atomic<int> answer{-1};
  std::atomic<ULONGLONG> took{0};
  DuskwizardHostString question = HostString(path);
  std::function<void()> ask = [&] {
    const ULONGLONG start = GetTickCount64();
    answer = func10(question);
    took = GetTickCount64() - start;
  };
  HANDLE worker = StartThread(&ask);
  EXPECT_EQ(WaitForSingleObject(worker, kQuestionWaitMs * 4), WAIT_OBJECT_0);
  CloseHandle(worker);
  EXPECT_EQ(answer.load(), 1);
  EXPECT_LT(took.load(), ULONGLONG{kQuestionWaitMs} * 3);
  PumpUntil([] { return false; }, 200);
}

// The wake-up message carries nothing the loop would trust: sent by anyone, with any
// parameters, it only runs the plug-in's own queue.
TEST_F(Win32HostThreadsTest, AForgedWakeUpRunsNothingItCarries) {
  const std::wstring className =
      L"DuskwizardTimers" + std::to_wstring(reinterpret_cast<std::uintptr_t>(win32::ThisModule()));
  HWND timers = FindWindowExW(HWND_MESSAGE, nullptr, className.c_str(), nullptr);
  ASSERT_NE(timers, nullptr);
  SendMessageW(timers, WM_APP + 0x62, 0x1234, 0x5678);
  PostMessageW(timers, WM_APP + 0x62, 0, reinterpret_cast<LPARAM>(&className));
  std::function<void()> forge = [timers] { SendMessageW(timers, WM_APP + 0x62, 1, 0x42); };
  HANDLE other = StartThread(&forge);
  EXPECT_TRUE(PumpUntil([other] { return WaitForSingleObject(other, 0) == WAIT_OBJECT_0; }, 5000));
  CloseHandle(other);
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(Stage(), 0);
}

}  // namespace
}  // namespace dw
