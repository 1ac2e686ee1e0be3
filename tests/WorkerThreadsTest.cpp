// Exports called from a host's worker thread: they never wait without bound for the form's
// thread, what they hand over takes effect on that thread in call order, questions are
// answered there or, when it is busy, from its last answer, and errors belong to the call
// and thread that raised them. Real threads on the simulated platform: the worker touches
// only the exports; the test's own thread is the form's and runs the queue when it pumps.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "plugin/ExportGuard.h"
#include "plugin/FormCalls.h"
#include "tests/ScriptedHost.h"
#include "texts/TextCatalogue.h"

namespace dw::testing {
namespace {

using Clock = std::chrono::steady_clock;

class WorkerThreadsTest : public ScriptedHostTest {
 protected:
  // Runs `work` on a new thread while this thread, the form's, runs what the worker queues
  // (as its message loop would), until the worker has finished.
  void OnWorker(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      work();
      done = true;
    });
    while (!done) {
      if (!sim.DeliverWake()) std::this_thread::yield();
    }
    worker.join();
    sim.DeliverWake();
  }
  // Runs `work` on a new thread while this thread is busy elsewhere and runs nothing.
  void OnWorkerWhileBusy(const std::function<void()>& work) {
    std::thread worker(work);
    worker.join();
  }
  std::u16string StatusLine() { return Get<TLabel>("Label42").Text(); }
};

// The error text of one thread's call is never raised by another thread, nor by a later
// call that did not fail.
TEST_F(WorkerThreadsTest, ErrorsBelongToTheirThreadAndCall) {
  StartWizard();
  EXPECT_EQ(func10(HostText(u"7").get()), 0);
  ASSERT_EQ(sim.errors.size(), 1u);
  EXPECT_EQ(PendingErrorMessage(), u"List index out of bounds (6)");

  std::u16string seenOnWorker = u"unset";
  OnWorker([&] {
    seenOnWorker = PendingErrorMessage();
    func05();
    func06("Copying files", "data1.pak", 1, 2);
  });
  EXPECT_EQ(seenOnWorker, u"");
  EXPECT_EQ(sim.errors.size(), 1u);
  EXPECT_EQ(State().InstallReady, 1);
  EXPECT_EQ(StatusLine(), u"Copying files");
  EXPECT_EQ(PendingErrorMessage(), u"List index out of bounds (6)");
}

// A worker's calls take effect in its order, questions included, and an error of its
// question is raised on the worker with the worker's own text.
TEST_F(WorkerThreadsTest, AWorkersCallsTakeEffectInCallOrder) {
  StartWizard();
  int extras = -1;
  int badIndex = -1;
  OnWorker([&] {
    func09(HostText(u"Extras").get(), 0, 0, 0);
    extras = func10(HostText(u"Extras").get());
    badIndex = func10(HostText(u"5").get());
    for (int done = 1; done <= 50; ++done) {
      func06(("Step " + std::to_string(done)).c_str(), "", done, 50);
    }
  });
  EXPECT_EQ(extras, 1);
  EXPECT_EQ(badIndex, 0);
  ASSERT_EQ(sim.errors.size(), 1u);
  EXPECT_EQ(sim.errors[0], u"List index out of bounds (4)");
  EXPECT_EQ(PendingErrorMessage(), u"") << "the form's thread keeps no error of the worker's";
  EXPECT_EQ(StatusLine(), u"Step 50");
}

// While the form's thread is busy, a question waits at most kQuestionWaitMs and gets the
// answer the form's thread last gave to it; later questions do not wait again until the
// form's thread has caught up. Nothing is lost: the queue runs when it pumps again.
TEST_F(WorkerThreadsTest, ABusyFormThreadDelaysAQuestionOnlyBoundedly) {
  StartWizard();
  func09(HostText(u"Tools").get(), 0, 0, 0);
  ASSERT_EQ(func10(HostText(u"Tools").get()), 1);

  int tools = -1;
  int unknown = -1;
  Clock::duration first{};
  Clock::duration second{};
  OnWorkerWhileBusy([&] {
    Clock::time_point start = Clock::now();
    tools = func10(HostText(u"Tools").get());
    first = Clock::now() - start;
    start = Clock::now();
    func09(HostText(u"Later").get(), 0, 0, 0);
    unknown = func10(HostText(u"Later").get());
    second = Clock::now() - start;
  });
  EXPECT_EQ(tools, 1);
  EXPECT_EQ(unknown, 0);
  EXPECT_GE(first, std::chrono::milliseconds(kQuestionWaitMs - 50));
  EXPECT_LT(first, std::chrono::milliseconds(kQuestionWaitMs * 3));
  EXPECT_LT(second, std::chrono::milliseconds(kQuestionWaitMs / 2));
  EXPECT_TRUE(sim.errors.empty());

  sim.DeliverWake();
  EXPECT_EQ(func10(HostText(u"Later").get()), 1);
  int later = -1;
  OnWorker([&] { later = func10(HostText(u"Later").get()); });
  EXPECT_EQ(later, 1);
}

// A form's thread that has ended cannot run a worker's call: the call returns without an
// error (the stale text of an earlier call above all) and leaves a note for a debugger.
TEST_F(WorkerThreadsTest, AFormThreadThatHasEndedRaisesNothingOnAWorker) {
  StartWizard();
  func10(HostText(u"9").get());
  ASSERT_EQ(sim.errors.size(), 1u);
  sim.loopThreadEnded = true;
  sim.callingFromWorker = true;
  func05();
  func07(1);
  EXPECT_EQ(func11(0), 0);
  sim.callingFromWorker = false;
  EXPECT_EQ(sim.errors.size(), 1u);
  EXPECT_FALSE(sim.debugOutput.empty());
}

// A form's thread that has ended runs nothing any more: a worker's calls are dropped, not
// kept for ever, also when the thread ended before it took the wake-up it was sent.
TEST_F(WorkerThreadsTest, CallsAfterTheFormThreadHasEndedAreDropped) {
  StartWizard();
  const std::u16string before = StatusLine();
  sim.callingFromWorker = true;
  func06("Queued before the end", "", 1, 2);
  sim.loopThreadEnded = true;
  for (int done = 1; done <= 20'000; ++done) {
    func06(("Step " + std::to_string(done)).c_str(), "", done, 20'000);
  }
  EXPECT_EQ(func11(1), 0);
  // Were the thread to run again, nothing of that would be left for it.
  sim.loopThreadEnded = false;
  sim.callingFromWorker = false;
  sim.DeliverWake();
  func05();
  EXPECT_EQ(StatusLine(), before);
  EXPECT_TRUE(sim.errors.empty());
  EXPECT_FALSE(sim.debugOutput.empty());
}

// The answers kept for a busy form's thread are bounded: those to the last
// kRememberedAnswers distinct questions, none whose key is longer than
// kLongestRememberedQuestion. A host asking about ever new texts cannot grow them.
TEST_F(WorkerThreadsTest, RememberedAnswersAreBoundedInCountAndKeyLength) {
  StartWizard();
  func09(HostText(u"Tools").get(), 0, 0, 0);
  // Each names Tools: a segment that is not in the tree is skipped.
  auto named = [](std::size_t n) {
    const std::string digits = std::to_string(n);
    return u"Missing" + std::u16string(digits.begin(), digits.end()) + u">Tools";
  };
  const std::u16string longest = std::u16string(kLongestRememberedQuestion, u'x') + u">Tools";
  ASSERT_EQ(func10(HostText(longest).get()), 1);
  for (std::size_t n = 0; n <= kRememberedAnswers; ++n) {
    ASSERT_EQ(func10(HostText(named(n)).get()), 1);
  }
  int oldestAnswer = -1, newestAnswer = -1, longestAnswer = -1;
  OnWorkerWhileBusy([&] {
    oldestAnswer = func10(HostText(named(0)).get());
    newestAnswer = func10(HostText(named(kRememberedAnswers)).get());
    longestAnswer = func10(HostText(longest).get());
  });
  EXPECT_EQ(oldestAnswer, 0) << "forgotten: more recent questions took its place";
  EXPECT_EQ(newestAnswer, 1);
  EXPECT_EQ(longestAnswer, 0) << "a key that long is not kept";
  EXPECT_TRUE(sim.errors.empty());
}

// dwSetText and NSIS's SetText check the key on the caller's thread while the form's thread
// reads its language's texts: both may be the first to read the built-in tables. Run in a
// process of its own, where no table has been read yet (under ThreadSanitizer, a race there
// ends that process with its report).
TEST(LanguageTablesDeathTest, AKeyCheckedOnAWorkerWhileTheFormsThreadReadsItsTexts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atomic<int> ready{0};
        bool known = false;
        std::u16string arabicNext;
        std::thread worker([&] {
          ++ready;
          while (ready < 2) std::this_thread::yield();
          known = TextCatalogue::IsKnown("button.next");
        });
        TextCatalogue texts;
        ++ready;
        while (ready < 2) std::this_thread::yield();
        const std::u16string englishNext = texts.Text("button.next");
        texts.Choose(0x0401);
        arabicNext = texts.Text("button.next");
        worker.join();
        const bool right =
            known && englishNext == u"Next" && !arabicNext.empty() && arabicNext != englishNext;
        std::exit(right ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// func01 belongs to the thread of the wizard window: another thread's func01 changes
// nothing, before or after the form exists; a second func01 with a window that is gone
// keeps the host the form lives in, one with a new wizard window takes the form in.
TEST_F(WorkerThreadsTest, Func01OnlyOnTheWizardWindowsThread) {
  sim.callingFromWorker = true;
  func01(AsHwnd(wizard), AsHwnd(next), AsHwnd(browse));
  sim.callingFromWorker = false;
  EXPECT_EQ(State().WizardForm, nullptr);
  EXPECT_EQ(State().HostWizardWnd, 0u);

  std::atomic<bool> madeOnWorker{false};
  std::thread([&] {
    func01(AsHwnd(wizard), AsHwnd(next), AsHwnd(browse));
    madeOnWorker = State().HostWizardWnd != 0;
  }).join();
  EXPECT_FALSE(madeOnWorker);

  StartWizard();
  const WindowHandle formWindow = sim.LastFormWindow()->Handle();
  const WindowHandle gone = sim.CreateHostWindow(sim::style::kHostWizardWindow, 0, 0, 300, 200);
  sim.DestroyWindow(gone);
  func01(AsHwnd(gone), AsHwnd(next), AsHwnd(browse));
  EXPECT_EQ(State().HostWizardWnd, wizard);
  EXPECT_EQ(sim.Window(formWindow)->parent, wizard);

  const WindowHandle other =
      sim.CreateHostWindow(sim::style::kHostWizardWindow | win::kWsVisible, 0, 0, 300, 200);
  sim.callingFromWorker = true;
  func01(AsHwnd(other), AsHwnd(next), AsHwnd(browse));
  sim.callingFromWorker = false;
  EXPECT_EQ(State().HostWizardWnd, wizard);

  func01(AsHwnd(other), AsHwnd(next), AsHwnd(browse));
  EXPECT_EQ(State().HostWizardWnd, other);
  EXPECT_EQ(sim.Window(formWindow)->parent, other);
  EXPECT_TRUE(sim.errors.empty());
}

}  // namespace
}  // namespace dw::testing
