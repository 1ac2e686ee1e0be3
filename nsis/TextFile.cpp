/*
 * Turns a file's raw bytes into UTF-16 text: DecodeTextFile picks a decoder by the leading byte
 * order mark, skips the mark, and passes the result through NormaliseLineEnds.
 */
#include "nsis/TextFile.h"

#include <cstddef>

#include "toolkit/render/Utf16.h"

namespace dw::nsis {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

std::u16string DecodeUtf16Le(const std::vector<std::uint8_t>& bytes, std::size_t start) {
  std::u16string text;
  std::size_t i = start;
  for (; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  if (i < bytes.size()) text.push_back(kReplacement);
  return text;
}

// One sequence per step: a byte that cannot start or continue a well-formed sequence
// becomes one U+FFFD and decoding goes on with the next byte.
std::u16string DecodeUtf8(const std::vector<std::uint8_t>& bytes, std::size_t start) {
  std::u16string text;
  std::size_t i = start;
  while (i < bytes.size()) {
    const std::uint8_t lead = bytes[i];
    int extra;
    char32_t c;
    char32_t least;
    if (lead < 0x80) {
      text.push_back(lead);
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
      text.push_back(kReplacement);
      ++i;
      continue;
    }
    // True only when all the extra continuation bytes lie inside the buffer.
    bool whole = i + extra < bytes.size();
    for (int k = 1; whole && k <= extra; ++k) {
      const std::uint8_t next = bytes[i + k];
      if ((next & 0xC0) != 0x80) {
        whole = false;
      } else {
        c = c << 6 | (next & 0x3F);
      }
    }
    // E2 82 AC builds 0x20AC, the euro sign; E0 80 80 builds 0, below its least of 0x800, and is
    // refused. Only one byte is skipped on failure, so each following continuation byte also
    // becomes U+FFFD.
    if (!whole || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      text.push_back(kReplacement);
      ++i;
      continue;
    }
    AppendUtf16(text, c);
    i += extra + 1;
  }
  return text;
}

std::u16string NormaliseLineEnds(const std::u16string& text) {
  std::u16string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      lines.push_back(u'\n');
      // CR LF counts as one line end, and a lone CR also becomes LF.
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      lines.push_back(text[i]);
    }
  }
  return lines;
}

}  // namespace

std::u16string DecodeTextFile(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    return NormaliseLineEnds(DecodeUtf16Le(bytes, 2));
  }
  const bool marked = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
  return NormaliseLineEnds(DecodeUtf8(bytes, marked ? 3 : 0));
}

}  // namespace dw::nsis
