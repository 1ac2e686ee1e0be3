// Windows calling into the library under a host's floating-point control words and out of
// memory: the form's window procedure and the timers run with our words (every exception
// masked) and give the host's back, and an exception in their work (a std::bad_alloc while
// painting or ticking) is caught at the procedure, noted and dropped, never carried through
// the system's code into the host.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>

#include "platform/FloatingPointGuard.h"
#include "platform/win32/Win32WindowSystem.h"
#include "platform/win32/WinInclude.h"

namespace dw {
namespace {

constexpr std::uint16_t kHostX87 = 0x1332;
constexpr std::uint32_t kHostMxcsr = 0x1900;

struct Words {
  std::uint16_t x87 = 0;
  std::uint32_t mxcsr = 0;
};

Words Read() {
  return {ReadX87ControlWord(), ReadMxcsr()};
}

// The host's words for one test, the runner's back afterwards.
class HostWords {
 public:
  HostWords() : saved_(Read()) {
    LoadX87ControlWord(kHostX87);
    LoadMxcsr(kHostMxcsr);
  }
  ~HostWords() {
    LoadX87ControlWord(saved_.x87);
    LoadMxcsr(saved_.mxcsr);
  }

 private:
  Words saved_;
};

// What the form does when painted: whatever the test asks.
class Events : public NativeWindowEvents {
 public:
  void NativeMouseMove(float, float) override {}
  void NativeMouseDown(MouseButton, float, float) override {}
  void NativeMouseUp(MouseButton, float, float) override {}
  void NativeMouseLeave() override {}
  void NativeMouseWheel(int, float, float) override {}
  void NativePaintRequested() override {
    ++paints;
    if (onPaint) onPaint();
  }
  int paints = 0;
  std::function<void()> onPaint;
};

// Arithmetic that raises the exceptions the host unmasks, as drawing code may.
double Invalid() {
  volatile double zero = 0.0;
  volatile double huge = 1e308;
  return zero / zero + 1.0 / zero + huge * huge;
}

// The host's own loop: dispatches until `done`, with the host's words.
void HostPump(const std::function<bool()>& done) {
  const DWORD end = GetTickCount() + 2000;
  MSG message;
  while (!done() && static_cast<int>(end - GetTickCount()) > 0) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(1);
  }
}

class Win32EntryBarrierTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    system = new Win32WindowSystem;
    events = new Events;
    window = system->CreateFormWindow(320, 200, events).release();
  }
  static void TearDownTestSuite() {
    delete window;
    delete events;
    delete system;
  }
  void SetUp() override {
    events->paints = 0;
    events->onPaint = nullptr;
  }
  HWND Handle() const { return reinterpret_cast<HWND>(window->Handle()); }

  static Win32WindowSystem* system;
  static Events* events;
  static NativeWindow* window;
};

Win32WindowSystem* Win32EntryBarrierTest::system = nullptr;
Events* Win32EntryBarrierTest::events = nullptr;
NativeWindow* Win32EntryBarrierTest::window = nullptr;

TEST_F(Win32EntryBarrierTest, APaintRunsWithOurWordsAndGivesTheHostsBack) {
  Words inside;
  events->onPaint = [&] {
    inside = Read();
    Invalid();
  };
  Words after;
  {
    const HostWords host;
    SendMessageW(Handle(), WM_PAINT, 0, 0);
    after = Read();
  }
  ASSERT_EQ(events->paints, 1);
  EXPECT_EQ(inside.x87 & kX87ControlBits, kOwnX87ControlWord & kX87ControlBits);
  EXPECT_EQ(inside.mxcsr & ~kMxcsrFlags, kOwnMxcsr);
  EXPECT_EQ(after.x87 & kX87ControlBits, kHostX87 & kX87ControlBits);
  EXPECT_EQ(after.mxcsr, kHostMxcsr);
}

TEST_F(Win32EntryBarrierTest, ATimerTicksWithOurWordsInTheHostsLoop) {
  Words inside;
  int ticks = 0;
  const MessageLoop::TimerId timer = system->Loop().StartTimer(1, [&] {
    inside = Read();
    Invalid();
    ++ticks;
  });
  Words after;
  {
    const HostWords host;
    HostPump([&] { return ticks > 0; });
    after = Read();
  }
  system->Loop().StopTimer(timer);
  ASSERT_GT(ticks, 0);
  EXPECT_EQ(inside.x87 & kX87ControlBits, kOwnX87ControlWord & kX87ControlBits);
  EXPECT_EQ(inside.mxcsr & ~kMxcsrFlags, kOwnMxcsr);
  EXPECT_EQ(after.x87 & kX87ControlBits, kHostX87 & kX87ControlBits);
  EXPECT_EQ(after.mxcsr, kHostMxcsr);
}

// Out of memory while painting: the frame is dropped, the host's call returns, and the next
// paint draws.
TEST_F(Win32EntryBarrierTest, OutOfMemoryWhilePaintingDropsTheFrame) {
  events->onPaint = [] { throw std::bad_alloc(); };
  bool escaped = false;
  try {
    SendMessageW(Handle(), WM_PAINT, 0, 0);
  } catch (...) {
    escaped = true;
  }
  EXPECT_FALSE(escaped) << "the exception left through the window procedure";
  EXPECT_EQ(events->paints, 1);
  events->onPaint = nullptr;
  SendMessageW(Handle(), WM_PAINT, 0, 0);
  EXPECT_EQ(events->paints, 2);
}

TEST_F(Win32EntryBarrierTest, OutOfMemoryWhileTickingDropsTheTick) {
  int ticks = 0;
  const MessageLoop::TimerId timer = system->Loop().StartTimer(1, [&] {
    ++ticks;
    throw std::bad_alloc();
  });
  bool escaped = false;
  try {
    HostPump([&] { return ticks >= 2; });
  } catch (...) {
    escaped = true;
  }
  system->Loop().StopTimer(timer);
  EXPECT_FALSE(escaped) << "the exception left through the timer's window procedure";
  EXPECT_GE(ticks, 2) << "the timer ticks on after a dropped tick";
}

}  // namespace
}  // namespace dw
