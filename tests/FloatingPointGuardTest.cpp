// The floating-point environment at the plug-in's entries: whatever control words the host
// runs with, our code runs with every exception masked and rounding to nearest, and the
// host gets its words back, its pending x87 exceptions cleared (a pending one would fire at
// its next x87 instruction once its unmasked word is back).
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "platform/FloatingPointGuard.h"
#include "plugin/Lifetime.h"
#include "tests/ScriptedHost.h"
#include "toolkit/Label.h"

namespace dw::testing {
namespace {

#ifdef DW_X86_FLOATING_POINT

struct Words {
  std::uint16_t x87;
  std::uint32_t mxcsr;
};

// Host words: three exceptions unmasked (what some compilers' hosts run with), all six
// unmasked with 24-bit precision and rounding toward zero, and rounding down with 64 bits.
constexpr Words kHostWords[] = {{0x1332, 0x1900}, {0x0C40, 0x6000}, {0x077F, 0x3F80}};

// Sets the host's words for one test and gives the runner's back, also when it fails.
class HostWords {
 public:
  explicit HostWords(Words words) : x87_(ReadX87ControlWord()), mxcsr_(ReadMxcsr()) {
    LoadX87ControlWord(words.x87);
    LoadMxcsr(words.mxcsr);
  }
  ~HostWords() {
    LoadX87ControlWord(x87_);
    LoadMxcsr(mxcsr_);
  }

 private:
  std::uint16_t x87_;
  std::uint32_t mxcsr_;
};

// Work that raises every SSE and x87 exception the host unmasks: an invalid operation, a
// division by zero and an overflow.
double RaiseEverything() {
  volatile double zero = 0.0;
  volatile double huge = 1e308;
  volatile long double x87Zero = 0.0L;
  const double invalid = zero / zero;
  const double divided = 1.0 / zero;
  const double overflowed = huge * huge;
  const long double x87Invalid = x87Zero / x87Zero;
  return invalid + divided + overflowed + static_cast<double>(x87Invalid);
}

TEST(FloatingPointGuard, OurWordsInsideAndTheHostsBackOutside) {
  for (const Words& host : kHostWords) {
    SCOPED_TRACE(::testing::Message() << std::hex << host.x87 << " " << host.mxcsr);
    Words inside{};
    Words after{};
    {
      const HostWords words(host);
      {
        const FloatingPointGuard guard;
        inside = {ReadX87ControlWord(), ReadMxcsr()};
        RaiseEverything();
      }
      after = {ReadX87ControlWord(), ReadMxcsr()};
      // Pending x87 exceptions were cleared: with the host's unmasked word back, the next
      // x87 instruction that waits would fire one.
      volatile long double one = 1.0L;
      volatile long double sum = one + one;
      (void)sum;
    }
    EXPECT_EQ(inside.x87 & kX87ControlBits, kOwnX87ControlWord & kX87ControlBits);
    EXPECT_EQ(inside.mxcsr & ~kMxcsrFlags, kOwnMxcsr);
    EXPECT_EQ(after.x87 & kX87ControlBits, host.x87 & kX87ControlBits);
    EXPECT_EQ(after.mxcsr, host.mxcsr) << "the host's words and flags, not ours";
  }
}

TEST(FloatingPointGuard, ANestedGuardLeavesTheOuterOnesWords) {
  const HostWords words(kHostWords[0]);
  const FloatingPointGuard outer;
  { const FloatingPointGuard inner; }
  EXPECT_EQ(ReadX87ControlWord() & kX87ControlBits, kOwnX87ControlWord & kX87ControlBits);
  EXPECT_EQ(ReadMxcsr() & ~kMxcsrFlags, kOwnMxcsr);
}

// Every export passes the guard: the whole road of a script under the host's words, each
// call returning them unchanged. (The simulated loop between the calls is no entry: it runs
// with the runner's words.)
class ExportsUnderHostWordsTest : public ScriptedHostTest {};

TEST_F(ExportsUnderHostWordsTest, EveryExportReturnsTheHostsWords) {
  for (const Words& host : kHostWords) {
    SCOPED_TRACE(::testing::Message() << std::hex << host.x87 << " " << host.mxcsr);
    const HostWords words(host);
    auto expectHostWords = [&](const char* what) {
      EXPECT_EQ(ReadX87ControlWord() & kX87ControlBits, host.x87 & kX87ControlBits) << what;
      EXPECT_EQ(ReadMxcsr() & ~kMxcsrFlags, host.mxcsr & ~kMxcsrFlags) << what;
      LoadX87ControlWord(host.x87);
      LoadMxcsr(host.mxcsr);
    };
    func01(AsHwnd(wizard), AsHwnd(next), AsHwnd(browse));
    expectHostWords("func01");
    func08(HostText(u"Nightfall").get(), HostText(u"4800").get());
    expectHostWords("func08");
    func09(HostText(u"Extras>Music").get(), 1, 0, 0);
    expectHostWords("func09");
    func14(HostText(u"Ada").get());
    func15(HostText(u"Bo").get());
    expectHostWords("func14/15");
    func04("D:\\Games");
    expectHostWords("func04");
    dwSetLanguage(1025);
    expectHostWords("dwSetLanguage");
    func03();
    expectHostWords("func03");
    {
      const FloatingPointGuard runner;
      sim.Advance(500);
    }
    EXPECT_EQ(func10(HostText(u"Extras>Music").get()), 1);
    expectHostWords("func10");
    func11(1);
    expectHostWords("func11");
    func05();
    func06("Copying", "file.pak", 1, 2);
    expectHostWords("func06");
    func10(HostText(u"no number").get());  // an error, raised after the words are back
    expectHostWords("func10 with an error");
    func07(1);
    func02();
    expectHostWords("func07/02");
    const FloatingPointGuard runner;
    ResetPluginState();
  }
}

// The layout places controls far out of view (1e17 pixels away, beyond a 32-bit long); moving
// one further still (beyond every integer type) and back repaints without converting such a
// position to an integer, so even with the invalid operation unmasked nothing raises (an
// out-of-range conversion would).
TEST_F(ExportsUnderHostWordsTest, AControlMovedFarOutOfViewConvertsNothingOutOfRange) {
  StartWizard();
  TLabel& title = Get<TLabel>("Label2");
  const PointF home = title.Position();
  {
    const HostWords words(kHostWords[0]);
    title.SetPosition({1e30f, 1e30f});
    title.SetPosition(home);
  }
  EXPECT_EQ(title.Position().X, home.X);
}

#endif  // DW_X86_FLOATING_POINT

// The form belongs to the thread func01 made it on, for good: not to whichever thread asks
// once the host has destroyed the form's window.
class FormThreadTest : public ScriptedHostTest {};

TEST_F(FormThreadTest, TheFormIsOnlyOnTheThreadThatMadeIt) {
  bool onWorker = true;
  std::thread([&] { onWorker = FormIsOnThisThread(); }).join();
  EXPECT_TRUE(onWorker) << "no form yet: every thread may have it";
  StartWizard();
  EXPECT_TRUE(FormIsOnThisThread());
  std::thread([&] { onWorker = FormIsOnThisThread(); }).join();
  EXPECT_FALSE(onWorker);
  sim.DestroyWindow(wizard);  // the form's window goes with the host's
  std::thread([&] { onWorker = FormIsOnThisThread(); }).join();
  EXPECT_FALSE(onWorker) << "the window is gone, the form and its thread are not";
  EXPECT_TRUE(FormIsOnThisThread());
}

}  // namespace
}  // namespace dw::testing
