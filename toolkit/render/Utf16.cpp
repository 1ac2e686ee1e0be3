/*
 * Converts between UTF-16 code units and code points: decoding combines surrogate pairs and
 * replaces lone surrogates with U+FFFD, encoding splits code points above U+FFFF into pairs.
 */
#include "toolkit/render/Utf16.h"

namespace dw {

std::u32string DecodeUtf16(const std::u16string& text) {
  constexpr char32_t kReplacement = 0xFFFD;
  // Written in place: status lines may be a hundred thousand characters long.
  std::u32string out(text.size(), U'\0');
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit < 0xD800 || unit > 0xDFFF) {
      out[count++] = unit;
    } else if (unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
               text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      out[count++] = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                     (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      ++i;
    } else {
      // A lone surrogate takes one unit, so the unit after it is decoded on its own.
      out[count++] = kReplacement;
    }
  }
  out.resize(count);
  return out;
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    // 0x1F600 becomes 0xF600, split into 0xD83D and 0xDE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(c));
  }
}

std::u16string EncodeUtf16(std::u32string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf16(out, c);
  return out;
}

}  // namespace dw
