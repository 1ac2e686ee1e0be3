/*
 * Wraps one run of a plug-in command: the constructor keeps the pointers NSIS passed in, Pop and
 * TakeArguments unlink stack entries and copy out their text, Push allocates entries for NSIS to
 * free later, and Variable and the flag methods read or write the installer's shared blocks.
 * Arguments taken ahead are handed out by Pop before any further stack entry.
 */
#include "nsis/NsisCall.h"

#include <cstddef>
#include <cstring>

#include "nsis/StackMemory.h"

namespace dw::nsis {

NsisCall::NsisCall(void* parent, int stringSize, char16_t* variables, StackEntry** stackTop,
                   ExtraParameters* extra)
    : parent_(parent),
      string_size_(stringSize),
      variables_(variables),
      stack_top_(stackTop),
      extra_(extra) {}

void NsisCall::TakeArguments(int count) {
  // Any earlier taken arguments are replaced, not added to; the stack's top goes first, so Pop
  // later returns them in the order a direct Pop would.
  std::deque<std::u16string> taken;
  for (int i = 0; i < count; ++i) {
    std::optional<std::u16string> text = PopEntry();
    if (!text) break;
    taken.push_back(std::move(*text));
  }
  taken_ = std::move(taken);
}

std::optional<std::u16string> NsisCall::Pop() {
  if (taken_.empty()) return PopEntry();
  std::u16string text = std::move(taken_.front());
  taken_.pop_front();
  return text;
}

std::optional<std::u16string> NsisCall::PopEntry() {
  // The entry is unlinked before its text is copied and freed after, since a popped entry is the
  // plug-in's to free.
  if (stack_top_ == nullptr || *stack_top_ == nullptr) return std::nullopt;
  StackEntry* entry = *stack_top_;
  *stack_top_ = entry->next;
  std::u16string text;
  // An entry holds string_size code units; a text that fills them has no terminating zero.
  for (int i = 0; i < string_size_ && entry->text[i] != u'\0'; ++i) text.push_back(entry->text[i]);
  FreeStackEntry(entry);
  return text;
}

std::optional<std::int32_t> NsisCall::PopInteger() {
  std::optional<std::u16string> text = Pop();
  if (!text) return std::nullopt;
  return ParseNsisInteger(*text);
}

bool NsisCall::Push(const std::u16string& text) {
  if (stack_top_ == nullptr || string_size_ <= 0) return false;
  const std::size_t units = static_cast<std::size_t>(string_size_);
  auto* entry = static_cast<StackEntry*>(
      AllocateStackEntry(offsetof(StackEntry, text) + units * sizeof(char16_t)));
  if (entry == nullptr) return false;
  // At most string_size - 1 units are kept so the terminating zero always fits: with a string size
  // of 1024, a 1500-unit text keeps its first 1023.
  const std::size_t length = text.size() < units ? text.size() : units - 1;
  std::memcpy(entry->text, text.data(), length * sizeof(char16_t));
  entry->text[length] = u'\0';
  entry->next = *stack_top_;
  *stack_top_ = entry;
  return true;
}

std::u16string NsisCall::Variable(int index) const {
  std::u16string text;
  if (variables_ == nullptr || index < 0 || index >= kVariableCount || string_size_ <= 0) {
    return text;
  }
  // The variables form one block of equal slots: index 21 with a string size of 1024 starts 21504
  // code units in.
  const char16_t* slot = variables_ + static_cast<std::ptrdiff_t>(index) * string_size_;
  for (int i = 0; i < string_size_ && slot[i] != u'\0'; ++i) text.push_back(slot[i]);
  return text;
}

void NsisCall::SetErrorFlag() {
  if (extra_ != nullptr && extra_->exec_flags != nullptr) extra_->exec_flags->exec_error = 1;
}

bool NsisCall::RightToLeft() const {
  return extra_ != nullptr && extra_->exec_flags != nullptr && extra_->exec_flags->rtl != 0;
}

std::optional<std::int32_t> ParseNsisInteger(const std::u16string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int base = 10;
  // The prefix is looked for after the sign, so "-0x10" parses as -16.
  if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    int digit;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (base == 16 && c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    } else if (base == 16 && c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    // Hexadecimal runs to 0xFFFFFFFF, which NSIS reads as -1.
    if (value > (base == 16 ? 0xFFFFFFFFLL : 0x80000000LL)) return std::nullopt;
  }
  // Hexadecimal wraps into 32 bits before the sign is applied: 0xFFFFFFFF becomes -1, and
  // "-0xFFFFFFFF" gives 1.
  if (base == 16) value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  if (negative) value = -value;
  // The loop lets decimal 2147483648 through; with a minus it becomes INT32_MIN, without one it is
  // refused here.
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace dw::nsis
