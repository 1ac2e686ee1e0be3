// The barrier at every way Windows calls into the library's code: window, timer and hook
// procedures and COM methods. Inside it our floating-point environment holds (the host's
// control words come back on the way out), and no C++ exception leaves through the
// system's code, which cannot carry one and would end the host: an exception is noted in
// the debug output and the message's work is dropped (a frame that could not be drawn is
// drawn by the next one).
#pragma once

#include <exception>
#include <new>

#include "platform/FloatingPointGuard.h"
#include "platform/win32/WinInclude.h"

namespace dw::win32 {

// Writes "Duskwizard: <what> in <where>; dropped." to the debug output without allocating
// (the exception may be the lack of memory).
void NoteDroppedWork(const char* where, const char* what) noexcept;

// Runs body() and returns its result; onFailure when it threw.
template <class Result, class Body>
Result Guarded(const char* where, Result onFailure, Body&& body) noexcept {
  const FloatingPointGuard floatingPoint;
  try {
    return body();
  } catch (const std::bad_alloc&) {
    NoteDroppedWork(where, "out of memory");
  } catch (const std::exception& error) {
    NoteDroppedWork(where, error.what());
  } catch (...) {
    NoteDroppedWork(where, "an exception");
  }
  return onFailure;
}

}  // namespace dw::win32
