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

constexpr int kNormalizationC = 1;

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
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at + 1;
    while (end < text.size() && IsCombiningMark(text[end])) ++end;
    const bool isBase = !IsCombiningMark(text[at]) && (text[at] < 0xD800 || text[at] > 0xDFFF);
    if (normalize && isBase && end - at > 1 && end - at < 16) {
      wchar_t result[32];
      const int length = normalize(kNormalizationC, reinterpret_cast<LPCWSTR>(text.data() + at),
                                   static_cast<int>(end - at), result, 32);
      if (length > 0 && static_cast<std::size_t>(length) < end - at) {
        for (int i = 0; i < length; ++i) {
          composed.text.push_back(static_cast<char16_t>(result[i]));
          composed.origins.push_back(static_cast<std::uint32_t>(at));
        }
        at = end;
        continue;
      }
    }
    for (; at < end; ++at) {
      composed.text.push_back(text[at]);
      composed.origins.push_back(static_cast<std::uint32_t>(at));
    }
  }
  composed.origins.push_back(static_cast<std::uint32_t>(text.size()));
  return composed;
}

}  // namespace dw
