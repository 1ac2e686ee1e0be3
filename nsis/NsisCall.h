// One call of a plug-in command: its arguments popped from NSIS's stack, its result pushed,
// the variables it reads and the error flag it sets.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "nsis/NsisAbi.h"

namespace dw::nsis {

class NsisCall {
 public:
  NsisCall(void* parent, int stringSize, char16_t* variables, StackEntry** stackTop,
           ExtraParameters* extra);

  void* Parent() const { return parent_; }
  ExtraParameters* Extra() const { return extra_; }

  // Takes the command's `count` arguments off the stack at once (fewer when the stack holds
  // fewer); Pop then hands them out in order, before anything else.
  void TakeArguments(int count);
  // The top of the stack, removed; nothing when the stack is empty (a missing argument).
  std::optional<std::u16string> Pop();
  // The top of the stack read as a decimal integer (optional sign, "0x" hexadecimal as
  // NSIS writes them); nothing when the stack is empty or the text is not a number.
  std::optional<std::int32_t> PopInteger();
  // Pushes text, cut to the installer's string size. False when it could not.
  bool Push(const std::u16string& text);

  // A variable's text (empty when the installer gave none).
  std::u16string Variable(int index) const;
  // Sets NSIS's error flag (IfErrors, ${If} ${Errors}).
  void SetErrorFlag();
  // NSIS's own flags; false when the installer gave none.
  bool RightToLeft() const;

 private:
  std::optional<std::u16string> PopEntry();

  void* parent_;
  int string_size_;
  char16_t* variables_;
  StackEntry** stack_top_;
  ExtraParameters* extra_;
  std::deque<std::u16string> taken_;
};

// A decimal (or 0x hexadecimal) integer as NSIS writes them; nothing for other text or a
// value outside 32 bits.
std::optional<std::int32_t> ParseNsisInteger(const std::u16string& text);

}  // namespace dw::nsis
