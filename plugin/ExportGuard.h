// How every export runs its work: no C++ exception crosses the boundary, and an error
// reaches the host only through SystemApi::ReportError.
//
// On Windows ReportError raises a structured exception that may unwind past the export
// without running destructors. So the work runs to completion (or to its exception) inside
// FailedToRun, which destroys everything the work created before it returns, and the
// export reports the error afterwards with nothing alive that needs a destructor.
//
// Errors belong to the call and the thread: each thread has its own pending error, set by
// the call that failed and reported by that call only, so no call ever raises the text of
// another call or of another thread.
//
// The three kinds of export, each one line in Exports.cpp:
// - RunFormChange(decode): everything that changes the form or the plug-in's state. decode
//   runs on the calling thread, reads the arguments and returns the change as a FormCall
//   that owns copies of them. On the form's thread the change runs at once (after the calls
//   other threads queued before it); on another thread it is queued (plugin/FormCalls.h)
//   and the export returns at once, so its caller can only see errors of decoding.
// - RunFormQuestion(decode): func10 and func11. decode returns a FormQuestion; the form's
//   thread answers at once, another thread gets its answer through FailedToAskFormThread.
// - RunExport(work): work runs on the calling thread as it is (func01, which decides about
//   threads itself).
//
// Each of the three runs the work under a FloatingPointGuard (platform/FloatingPointGuard.h):
// our floating-point environment inside, the host's control words back before the export
// returns, and before the error is raised, which may leave without running destructors.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/FloatingPointGuard.h"
#include "plugin/FormCalls.h"

namespace dw {

using ExportWork = void (*)(void* context);

// Runs work(context). A PluginError, or any other exception, is kept as the calling
// thread's pending error and true is returned.
bool FailedToRun(ExportWork work, void* context) noexcept;

// Reports the calling thread's pending error to the host (nothing without a platform). Not
// noexcept on purpose: the structured exception must be free to pass through.
void ReportPendingError();

// The calling thread's pending error, for tests and the report. It stays valid until that
// thread's next error.
const std::u16string& PendingErrorMessage();
void SetPendingErrorMessage(const std::u16string& message) noexcept;

struct FormQuestion {
  // Names the question among all questions (export and argument).
  std::u16string key;
  std::function<std::int32_t()> answer;
};

using ChangeDecoder = FormCall (*)(void* context);
using QuestionDecoder = FormQuestion (*)(void* context);
bool FailedToChangeForm(ChangeDecoder decode, void* context) noexcept;
bool FailedToAskForm(QuestionDecoder decode, void* context, std::int32_t& answer) noexcept;

template <class Work>
void RunExport(Work work) {
  // The closure stays alive in the export's frame while the error is reported.
  static_assert(std::is_trivially_destructible_v<Work>,
                "an export's work may capture only trivially destructible values");
  bool failed;
  {
    const FloatingPointGuard floatingPoint;
    failed = FailedToRun([](void* context) { (*static_cast<Work*>(context))(); }, &work);
  }
  if (failed) ReportPendingError();
}

template <class Decode>
void RunFormChange(Decode decode) {
  static_assert(std::is_trivially_destructible_v<Decode>,
                "an export's decoder may capture only its raw arguments");
  bool failed;
  {
    const FloatingPointGuard floatingPoint;
    failed = FailedToChangeForm(
        [](void* context) -> FormCall { return (*static_cast<Decode*>(context))(); }, &decode);
  }
  if (failed) ReportPendingError();
}

template <class Decode>
std::int32_t RunFormQuestion(Decode decode) {
  static_assert(std::is_trivially_destructible_v<Decode>,
                "an export's decoder may capture only its raw arguments");
  std::int32_t answer = 0;
  bool failed;
  {
    const FloatingPointGuard floatingPoint;
    failed = FailedToAskForm(
        [](void* context) -> FormQuestion { return (*static_cast<Decode*>(context))(); }, &decode,
        answer);
  }
  if (failed) ReportPendingError();
  return answer;
}

}  // namespace dw
