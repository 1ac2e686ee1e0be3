#include "plugin/FormCalls.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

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
  // The answers the form's thread gave, by question, for questions it cannot answer in time.
  std::map<std::u16string, std::int32_t> answers;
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

MessageLoop* FormLoop() {
  if (!g_listening.load(std::memory_order_acquire)) return nullptr;
  WindowSystem* windows = CurrentPlatform().windows;
  return windows != nullptr ? &windows->Loop() : nullptr;
}

void Note(const std::u16string& text) {
  if (SystemApi* api = CurrentPlatform().api) api->DebugOutput(u"Duskwizard: " + text);
}

// Wakes the form's thread unless a wake-up is already on its way. False when it cannot be
// reached.
bool WakeFormThread() {
  MessageLoop* loop = FormLoop();
  if (loop == nullptr) return false;
  if (g_wake_pending.exchange(true, std::memory_order_acq_rel)) return true;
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

void QueueFormCall(FormCall call) {
  CallQueue& queue = Queue();
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.calls.push_back(std::move(call));
  }
  if (!WakeFormThread()) {
    Note(u"the form's thread cannot be reached; a call from another thread waits unrun.");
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
    }
    const bool woken = WakeFormThread();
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
      const auto known = queue.answers.find(cacheKey);
      answer = known != queue.answers.end() ? known->second : 0;
    }
    Note(u"the form's thread is busy; a question from another thread has its last answer.");
    return false;
  } catch (...) {
    SetPendingErrorMessage(u"Internal error.");
    return true;
  }
}

void RememberAnswer(const std::u16string& cacheKey, std::int32_t answer) {
  CallQueue& queue = Queue();
  std::lock_guard<std::mutex> lock(queue.mutex);
  queue.answers[cacheKey] = answer;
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
