// The floating-point environment of the library's code, whatever the caller's.
//
// A host may run with floating-point exceptions unmasked (invalid operation, division by
// zero, overflow) or with other rounding or precision. Our code, the C runtime's routines
// and the system's libraries that we call expect every exception masked and rounding to
// nearest. So each way in from the host's process (an export, a window, timer or hook
// procedure, a COM method, a callback of a system component) holds one FloatingPointGuard
// for its whole run: it installs our environment and gives the caller's control words back
// on the way out. A guard nested in another finds our words already there and changes
// nothing.
#pragma once

#include <cstdint>

namespace dw {

#if defined(__i386__) || defined(__x86_64__)
#define DW_X86_FLOATING_POINT 1
#endif

// All six exceptions masked, 53-bit precision (what the C runtime sets up), round to nearest.
inline constexpr std::uint16_t kOwnX87ControlWord = 0x027F;
// All six exceptions masked, round to nearest, no flush-to-zero, no denormals-are-zero.
inline constexpr std::uint32_t kOwnMxcsr = 0x1F80;
// The bits of the x87 control word that mean something (bit 6 is reserved and reads as 1).
inline constexpr std::uint16_t kX87ControlBits = 0x1F3F;
// The exception flags in MXCSR (the low six bits).
inline constexpr std::uint32_t kMxcsrFlags = 0x003F;

#ifdef DW_X86_FLOATING_POINT

inline std::uint16_t ReadX87ControlWord() noexcept {
  std::uint16_t word;
  __asm__ __volatile__("fnstcw %0" : "=m"(word));
  return word;
}

// Clears pending x87 exceptions first: loading a word that unmasks one whose flag is set
// would raise it at the next x87 instruction.
inline void LoadX87ControlWord(std::uint16_t word) noexcept {
  __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(word) : "memory");
}

inline std::uint32_t ReadMxcsr() noexcept {
  std::uint32_t word;
  __asm__ __volatile__("stmxcsr %0" : "=m"(word));
  return word;
}

inline void LoadMxcsr(std::uint32_t word) noexcept {
  __asm__ __volatile__("ldmxcsr %0" : : "m"(word) : "memory");
}

class FloatingPointGuard {
 public:
  FloatingPointGuard() noexcept : x87_(ReadX87ControlWord()), mxcsr_(ReadMxcsr()) {
    // Loading the words is the costly part: only when they differ from ours. MXCSR's flags
    // are kept as they are; they raise nothing while the exceptions are masked.
    if (x87_ != kOwnX87ControlWord) LoadX87ControlWord(kOwnX87ControlWord);
    if ((mxcsr_ & ~kMxcsrFlags) != kOwnMxcsr) LoadMxcsr(kOwnMxcsr | (mxcsr_ & kMxcsrFlags));
  }
  ~FloatingPointGuard() {
    // The caller's words as they were, its MXCSR flags included: what our code raised is
    // not the caller's (a flag left set would not fire, but the caller may test it).
    if (x87_ != kOwnX87ControlWord) LoadX87ControlWord(x87_);
    if (ReadMxcsr() != mxcsr_) LoadMxcsr(mxcsr_);
  }
  FloatingPointGuard(const FloatingPointGuard&) = delete;
  FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

 private:
  std::uint16_t x87_;
  std::uint32_t mxcsr_;
};

#else

class FloatingPointGuard {
 public:
  FloatingPointGuard() noexcept = default;
  FloatingPointGuard(const FloatingPointGuard&) = delete;
  FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;
};

#endif

}  // namespace dw
