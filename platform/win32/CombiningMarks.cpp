/*
 * Finds which UTF-16 units are non-spacing marks, then walks the text one letter at a time. Each
 * letter keeps at most kMostMarksPerBase following marks, and the letter with its marks is
 * replaced by its NFC form when that form is shorter. Both kernel32 functions are looked up once
 * and kept in function-local statics. Without GetStringTypeW only the fixed combining blocks count
 * as marks, and without NormalizeString nothing is composed. Each output unit records the original
 * index of its letter's sequence.
 */
#include "platform/win32/CombiningMarks.h"

#include "platform/win32/WinInclude.h"

namespace dw {

namespace {

using NormalizeStringFunction = int(WINAPI*)(int, LPCWSTR, int, LPWSTR, int);

// kernel32's NormalizeString, found at run time so the DLL's imports stay as they are.
NormalizeStringFunction Normalizer() {
  static const auto function = reinterpret_cast<NormalizeStringFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "NormalizeString")));
  return function;
}

// Value of NormalizationC in the Windows NORM_FORM enumeration.
constexpr int kNormalizationC = 1;

using StringTypeFunction = BOOL(WINAPI*)(DWORD, LPCWCH, int, LPWORD);

// kernel32's GetStringTypeW, found at run time like NormalizeString.
StringTypeFunction StringTypes() {
  static const auto function = reinterpret_cast<StringTypeFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetStringTypeW")));
  return function;
}

// Which units are non-spacing marks, in every script the system knows (the combining
// blocks without it).
std::vector<bool> NonSpacingMarks(std::u16string_view text) {
  std::vector<bool> marks(text.size(), false);
  std::vector<WORD> types;
  const StringTypeFunction stringTypes = StringTypes();
  // The length must fit the call's int parameter. If the call fails, types is cleared so that the
  // fixed blocks alone decide.
  if (stringTypes && !text.empty() && text.size() < 0x7FFFFFFF) {
    types.resize(text.size());
    if (!stringTypes(CT_CTYPE3, reinterpret_cast<LPCWCH>(text.data()),
                     static_cast<int>(text.size()), types.data())) {
      types.clear();
    }
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    marks[i] = IsCombiningMark(text[i]) || (!types.empty() && (types[i] & C3_NONSPACING) != 0);
  }
  return marks;
}

}  // namespace

bool IsCombiningMark(char16_t unit) {
  return (unit >= 0x0300 && unit <= 0x036F) || (unit >= 0x1AB0 && unit <= 0x1AFF) ||
         (unit >= 0x1DC0 && unit <= 0x1DFF) || (unit >= 0x20D0 && unit <= 0x20FF) ||
         (unit >= 0xFE20 && unit <= 0xFE2F);
}

ComposedText ComposeMarks(std::u16string_view text) {
  ComposedText composed;
  composed.text.reserve(text.size());
  composed.origins.reserve(text.size() + 1);
  const NormalizeStringFunction normalize = Normalizer();
  const std::vector<bool> marks = NonSpacingMarks(text);
  std::size_t at = 0;
  while (at < text.size()) {
    // Example: a letter followed by 32 marks gives end = at + 31 and skipped = at + 33, so the
    // last two marks are dropped.
    std::size_t end = at + 1;
    std::size_t marksOfBase = 0;
    while (end < text.size() && marks[end] && marksOfBase < kMostMarksPerBase) {
      ++end;
      ++marksOfBase;
    }
    // The marks beyond the limit are skipped: the letter's cluster covers them.
    std::size_t skipped = end;
    while (skipped < text.size() && marks[skipped]) ++skipped;
    // A mark or a surrogate half at the start of a sequence is never composed with what follows
    // it.
    const bool isBase = !IsCombiningMark(text[at]) && (text[at] < 0xD800 || text[at] > 0xDFFF);
    // Only sequences of 2 to 15 units are normalised, into a 32-unit buffer.
    if (normalize && isBase && end - at > 1 && end - at < 16) {
      wchar_t result[32];
      const int length = normalize(kNormalizationC, reinterpret_cast<LPCWSTR>(text.data() + at),
                                   static_cast<int>(end - at), result, 32);
      // Only a strictly shorter result is kept. An unchanged, longer or failed result falls
      // through to the plain copy below. Every composed unit points at the letter's original
      // index.
      if (length > 0 && static_cast<std::size_t>(length) < end - at) {
        for (int i = 0; i < length; ++i) {
          composed.text.push_back(static_cast<char16_t>(result[i]));
          composed.origins.push_back(static_cast<std::uint32_t>(at));
        }
        // Resuming at skipped, not at end, drops the marks beyond the limit.
        at = skipped;
        continue;
      }
    }
    for (; at < end; ++at) {
      composed.text.push_back(text[at]);
      composed.origins.push_back(static_cast<std::uint32_t>(at));
    }
    at = skipped;
  }
  // The closing entry lets a caller map an end position (text.size()) back to the original.
  composed.origins.push_back(static_cast<std::uint32_t>(text.size()));
  return composed;
}

}  // namespace dw
