#include "plugin/FormCalls.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "plugin/ExportGuard.h"

namespace dw {

namespace {

struct CallQueue {
  std::mutex mutex;
  std::deque<FormCall> calls;
  // A question that was not answered in time is still queued: later questions do not wait
  // for a form's thread that is known to be busy until it has answered that one.
  bool questionOverdue = false;
  // The answers the form's thread gave, for questions it cannot answer in time: the last
  // kRememberedAnswers distinct questions, oldest first (see RememberAnswer).
  std::vector<std::pair<std::u16string, std::int32_t>> answers;
};

// Never destroyed: a worker may still queue while the process ends.
CallQueue& Queue() {
  static CallQueue* const queue = new CallQueue;
  return *queue;
}

// Set once the form's thread listens; before that every thread may touch the state itself.
std::atomic<bool> g_listening{false};
// A wake-up is posted and not yet taken: one is enough for any number of queued calls, and a
// worker reporting every file would otherwise fill the form thread's message queue.
std::atomic<bool> g_wake_pending{false};
// While a wake-up is pending, every kWakeAgainEvery-th queued call posts another: a form's
// thread that ended before it took its wake-up is found out then, and at most that many calls
// wait for a thread that will never run them.
constexpr std::size_t kWakeAgainEvery = 256;

MessageLoop* FormLoop() {
  if (!g_listening.load(std::memory_order_acquire)) return nullptr;
  WindowSystem* windows = CurrentPlatform().windows;
  return windows != nullptr ? &windows->Loop() : nullptr;
}

void Note(const std::u16string& text) {
  if (SystemApi* api = CurrentPlatform().api) api->DebugOutput(u"Duskwizard: " + text);
}

// Wakes the form's thread, now holding `queued` calls, unless a wake-up is already on its
// way. False when the thread cannot be reached (it has ended).
bool WakeFormThread(std::size_t queued) {
  MessageLoop* loop = FormLoop();
  if (loop == nullptr) return false;
  if (g_wake_pending.exchange(true, std::memory_order_acq_rel) && queued % kWakeAgainEvery != 0) {
    return true;
  }
  if (loop->Wake()) return true;
  g_wake_pending.store(false, std::memory_order_release);
  return false;
}

struct Answer {
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  bool failed = false;
  std::int32_t value = 0;
  std::u16string error;
};

}  // namespace

bool OnFormThread() {
  MessageLoop* loop = FormLoop();
  return loop == nullptr || loop->OnLoopThread();
}

void ListenForFormCalls() {
  WindowSystem* windows = CurrentPlatform().windows;
  if (windows == nullptr) return;
  windows->Loop().SetWakeHandler([] { RunQueuedFormCalls(); });
  g_listening.store(true, std::memory_order_release);
}

// The form's thread has ended: nothing will ever run the queue, so what waits in it goes
// (outside the lock: a call's captures may be large).
void DropQueuedFormCalls() {
  CallQueue& queue = Queue();
  std::deque<FormCall> dropped;
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    dropped.swap(queue.calls);
  }
}

void QueueFormCall(FormCall call) {
  CallQueue& queue = Queue();
  std::size_t queued = 0;
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.calls.push_back(std::move(call));
    queued = queue.calls.size();
  }
  if (!WakeFormThread(queued)) {
    DropQueuedFormCalls();
    Note(u"the form's thread has ended; a call from another thread is dropped.");
  }
}

void RunQueuedFormCalls() {
  CallQueue& queue = Queue();
  // Taken before the queue is read: a call queued from now on wakes the thread again.
  g_wake_pending.store(false, std::memory_order_release);
  for (;;) {
    FormCall call;
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      if (queue.calls.empty()) return;
      call = std::move(queue.calls.front());
      queue.calls.pop_front();
    }
    if (FailedToRun([](void* context) { (*static_cast<FormCall*>(context))(); }, &call)) {
      Note(u"a call from another thread failed: " + PendingErrorMessage());
      // The error was that thread's call's, not this thread's.
      SetPendingErrorMessage(std::u16string());
    }
  }
}

bool FailedToAskFormThread(const std::u16string& cacheKey, std::function<std::int32_t()> question,
                           std::int32_t& answer) noexcept {
  try {
    CallQueue& queue = Queue();
    auto box = std::make_shared<Answer>();
    bool wait = false;
    std::size_t queued = 0;
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      wait = !queue.questionOverdue;
      queue.calls.push_back([box, cacheKey, question = std::move(question)] {
        struct Asked {
          const std::function<std::int32_t()>& question;
          std::int32_t value;
        } asked{question, 0};
        const bool failed = FailedToRun(
            [](void* context) {
              auto& a = *static_cast<Asked*>(context);
              a.value = a.question();
            },
            &asked);
        if (!failed) RememberAnswer(cacheKey, asked.value);
        {
          std::lock_guard<std::mutex> lock(box->mutex);
          box->done = true;
          box->failed = failed;
          box->value = asked.value;
          if (failed) box->error = PendingErrorMessage();
        }
        if (failed) SetPendingErrorMessage(std::u16string());
        box->answered.notify_all();
        // Only once answered: an asker that gives up marks the thread busy only while its
        // question is still unanswered (it looks under the queue's lock).
        CallQueue& q = Queue();
        std::lock_guard<std::mutex> lock(q.mutex);
        q.questionOverdue = false;
      });
      queued = queue.calls.size();
    }
    const bool woken = WakeFormThread(queued);
    if (!woken) DropQueuedFormCalls();
    {
      std::unique_lock<std::mutex> lock(box->mutex);
      if (woken && wait) {
        box->answered.wait_for(lock, std::chrono::milliseconds(kQuestionWaitMs),
                               [&box] { return box->done; });
      }
      if (box->done) {
        if (box->failed) {
          SetPendingErrorMessage(box->error);
          return true;
        }
        answer = box->value;
        return false;
      }
    }
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      {
        // Answered meanwhile: the answer, and the thread is not busy.
        std::lock_guard<std::mutex> answerLock(box->mutex);
        if (box->done) {
          if (box->failed) {
            SetPendingErrorMessage(box->error);
            return true;
          }
          answer = box->value;
          return false;
        }
      }
      queue.questionOverdue = true;
      answer = 0;
      for (const auto& [key, value] : queue.answers) {
        if (key == cacheKey) answer = value;
      }
    }
    Note(woken ? u"the form's thread is busy; a question from another thread has its last answer."
               : u"the form's thread has ended; a question from another thread has its last "
                 u"answer.");
    return false;
  } catch (...) {
    SetPendingErrorMessage(u"Internal error.");
    return true;
  }
}

void RememberAnswer(const std::u16string& cacheKey, std::int32_t answer) {
  if (cacheKey.size() > kLongestRememberedQuestion) return;
  CallQueue& queue = Queue();
  std::lock_guard<std::mutex> lock(queue.mutex);
  auto& answers = queue.answers;
  for (auto it = answers.begin(); it != answers.end(); ++it) {
    if (it->first == cacheKey) {
      answers.erase(it);
      break;
    }
  }
  if (answers.size() == kRememberedAnswers) answers.erase(answers.begin());
  answers.emplace_back(cacheKey, answer);
}

void ResetFormCalls() {
  CallQueue& queue = Queue();
  std::lock_guard<std::mutex> lock(queue.mutex);
  queue.calls.clear();
  queue.questionOverdue = false;
  queue.answers.clear();
  g_listening.store(false, std::memory_order_release);
}

}  // namespace dw
