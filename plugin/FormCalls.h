// The one path from other threads to the form. A host may call exports on any thread (an
// installer reports progress from its worker); the form and its windows belong to the
// thread that ran func01. What another thread hands over is copied, queued in call order
// and run on the form's thread: a wake-up posted to the form's loop runs the queue, and so
// does every export on the form's thread before its own work, so that the order holds. No
// caller ever waits without bound for the form's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace dw {

using FormCall = std::function<void()>;

// True when the caller may touch the form now: on the form's thread, or before func01 has
// made the form (there is no form's thread yet).
bool OnFormThread();

// Queues a call made on another thread and wakes the form's thread. An error the call
// raises when it runs cannot reach its caller any more: it goes to DebugOutput.
void QueueFormCall(FormCall call);

// On the form's thread: runs the queued calls, oldest first, until the queue is empty
// (calls queued meanwhile included). Reentrant: a call that leads to another run of the
// queue leaves the rest of the queue to it, in the same order.
void RunQueuedFormCalls();

// How long a question from another thread (func10, func11) waits for the form's thread.
constexpr std::uint32_t kQuestionWaitMs = 1000;

// A question from another thread: queued like a call, so its answer sees every earlier call
// of that thread, and waited for at most kQuestionWaitMs (not at all while an earlier
// question is still unanswered). `cacheKey` names the question: when the form's thread
// does not answer in time, the answer it last gave to the same question is used (0 when it
// never gave one). True when the form's thread raised an error; the error is then the
// calling thread's pending error.
bool FailedToAskFormThread(const std::u16string& cacheKey, std::function<std::int32_t()> question,
                           std::int32_t& answer) noexcept;

// On the form's thread: the answer it gave, for questions from other threads that it
// cannot answer in time. Only the last kRememberedAnswers distinct questions are kept (a
// question asked again counts as new), and none whose key is longer than
// kLongestRememberedQuestion: a host asking about ever new texts cannot grow the memory.
// A question that is not kept is answered 0 when the form's thread is busy.
constexpr std::size_t kRememberedAnswers = 64;
constexpr std::size_t kLongestRememberedQuestion = 1024;
void RememberAnswer(const std::u16string& cacheKey, std::int32_t answer);

// Called on the form's thread once it exists (func01): wake-ups run the queue there.
void ListenForFormCalls();

// Back to the state at load: nothing queued, nobody listening (with the plug-in's state).
void ResetFormCalls();

}  // namespace dw
