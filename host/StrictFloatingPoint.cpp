/*
 * Loads the host's control words before plug-in calls and reports any call that returns different
 * ones. EnableStrictFloatingPoint sets a process-wide flag, installs a handler that locates
 * floating-point faults, and loads the words. LoadHostControlWords and CheckHostControlWords do
 * nothing until that flag is set. The counters are atomic because the checks run on whichever
 * thread makes the call.
 */
#include "host/StrictFloatingPoint.h"

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "host/HostLog.h"

namespace host {

namespace {

constexpr std::uint16_t kHostX87 = 0x1332;
constexpr std::uint32_t kHostMxcsr = 0x1900;
// The exception flags, which calls may leave set without harm (they raise nothing).
constexpr std::uint16_t kX87ControlBits = 0x1F3F;
// Same for MXCSR: its six low bits are left out of the comparison.
constexpr std::uint32_t kMxcsrControlBits = 0xFFC0;

std::atomic<bool> strict{false};
std::atomic<long> calls{0};
std::atomic<long> changed{0};

std::uint16_t ReadX87() {
  std::uint16_t word;
  __asm__ __volatile__("fnstcw %0" : "=m"(word));
  return word;
}

std::uint32_t ReadMxcsr() {
  std::uint32_t word;
  __asm__ __volatile__("stmxcsr %0" : "=m"(word));
  return word;
}

bool FloatingPointException(DWORD code) {
  return (code >= 0xC000008D && code <= 0xC0000093) || code == 0xC00002B4 || code == 0xC00002B5;
}

// Where a floating-point exception came from, as module offsets: the faulting instruction
// and the return addresses into the same module found on the stack.
LONG CALLBACK LogFloatingPointException(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
  if (!FloatingPointException(record.ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
  HMODULE module = nullptr;
  // When the address lies in no module, module stays null; the logged offset is then the absolute
  // address, and the stack scan below is skipped.
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      static_cast<LPCWSTR>(record.ExceptionAddress), &module);
  const auto base = reinterpret_cast<std::uintptr_t>(module);
  Log("host: strict fpu: exception %08lx at module+%llx", record.ExceptionCode,
      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(record.ExceptionAddress) -
                                      base));
#ifdef _WIN64
  const auto* stack = reinterpret_cast<const std::uintptr_t*>(pointers->ContextRecord->Rsp);
#else
  const auto* stack = reinterpret_cast<const std::uintptr_t*>(pointers->ContextRecord->Esp);
#endif
  // Scans 256 words up from the stack pointer and logs those lying in a fixed span above the
  // module's base, which are likely return addresses into it.
  for (int i = 0; i < 256 && module != nullptr; ++i) {
    const std::uintptr_t value = stack[i];
    if (value > base && value < base + 0x200000) {
      Log("host: strict fpu:   stack module+%llx", static_cast<unsigned long long>(value - base));
    }
  }
  // Always continues the search, so the exception still takes its normal course after it is
  // logged.
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void EnableStrictFloatingPoint() {
  strict = true;
  AddVectoredExceptionHandler(1, LogFloatingPointException);
  LoadHostControlWords();
  Log("host: strict fpu: x87 control word %04x, MXCSR %08x", ReadX87() & kX87ControlBits,
      ReadMxcsr());
}

bool StrictFloatingPoint() {
  return strict;
}

void LoadHostControlWords() {
  if (!strict) return;
  const std::uint16_t x87 = kHostX87;
  const std::uint32_t mxcsr = kHostMxcsr;
  // fnclex first clears pending x87 exception flags, so loading a word that unmasks them cannot
  // fault at the next x87 instruction on a flag left by earlier code.
  __asm__ __volatile__("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(x87), "m"(mxcsr) : "memory");
}

void CheckHostControlWords(const char* what) {
  if (!strict) return;
  ++calls;
  const std::uint16_t x87 = ReadX87();
  const std::uint32_t mxcsr = ReadMxcsr();
  if ((x87 & kX87ControlBits) == (kHostX87 & kX87ControlBits) &&
      (mxcsr & kMxcsrControlBits) == (kHostMxcsr & kMxcsrControlBits)) {
    return;
  }
  ++changed;
  Log("host: strict fpu: %s returned x87 %04x, MXCSR %08x", what, x87, mxcsr);
  // Reloading makes the next call start from the host's words again, so one change is not blamed
  // on every later call.
  LoadHostControlWords();
}

void LogStrictFloatingPointSummary() {
  if (!strict) return;
  Log("host: strict fpu: %ld calls, %ld changed the control words", calls.load(), changed.load());
}

}  // namespace host
