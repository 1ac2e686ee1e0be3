#include "plugin/ExportGuard.h"

#include <exception>
#include <new>
#include <string>

#include "platform/Platform.h"
#include "plugin/PluginError.h"

namespace dw {

namespace {

// Outside any export's frame: an unwinding structured exception may skip destructors, and
// the host may still read the message after the export has gone. One per thread.
std::u16string& PendingError() {
  thread_local std::u16string message;
  return message;
}

void SetPendingError(const char* prefixAscii, const char* detail) noexcept {
  try {
    std::u16string message;
    for (const char* p = prefixAscii; *p != '\0'; ++p)
      message.push_back(static_cast<unsigned char>(*p));
    // what() texts are ASCII in practice; other bytes are widened as Latin-1.
    for (const char* p = detail; p != nullptr && *p != '\0'; ++p) {
      message.push_back(static_cast<unsigned char>(*p));
    }
    PendingError() = std::move(message);
  } catch (...) {
    PendingError().clear();
  }
}

}  // namespace

void SetPendingErrorMessage(const std::u16string& message) noexcept {
  try {
    PendingError() = message;
  } catch (...) {
    // Out of memory while copying the message: report an empty one rather than nothing.
    PendingError().clear();
  }
}

bool FailedToRun(ExportWork work, void* context) noexcept {
  try {
    work(context);
    return false;
  } catch (const PluginError& error) {
    SetPendingErrorMessage(error.message);
  } catch (const std::bad_alloc&) {
    SetPendingError("Out of memory.", nullptr);
  } catch (const std::exception& error) {
    SetPendingError("Internal error: ", error.what());
  } catch (...) {
    SetPendingError("Internal error.", nullptr);
  }
  return true;
}

bool FailedToChangeForm(ChangeDecoder decode, void* context) noexcept {
  struct Change {
    ChangeDecoder decode;
    void* context;
  } change{decode, context};
  return FailedToRun(
      [](void* argument) {
        const Change& c = *static_cast<Change*>(argument);
        FormCall call = c.decode(c.context);
        if (!call) return;  // the arguments ask for no change
        if (!OnFormThread()) {
          QueueFormCall(std::move(call));
          return;
        }
        // Whatever other threads handed over before this call takes effect first.
        RunQueuedFormCalls();
        call();
      },
      &change);
}

bool FailedToAskForm(QuestionDecoder decode, void* context, std::int32_t& answer) noexcept {
  struct Ask {
    QuestionDecoder decode;
    void* context;
    std::int32_t& answer;
  } ask{decode, context, answer};
  return FailedToRun(
      [](void* argument) {
        Ask& a = *static_cast<Ask*>(argument);
        FormQuestion question = a.decode(a.context);
        if (!OnFormThread()) {
          if (FailedToAskFormThread(question.key, std::move(question.answer), a.answer)) {
            throw PluginError{PendingErrorMessage()};
          }
          return;
        }
        RunQueuedFormCalls();
        a.answer = question.answer();
        RememberAnswer(question.key, a.answer);
      },
      &ask);
}

void ReportPendingError() {
  if (SystemApi* api = CurrentPlatform().api) api->ReportError(PendingError());
}

const std::u16string& PendingErrorMessage() {
  return PendingError();
}

}  // namespace dw
