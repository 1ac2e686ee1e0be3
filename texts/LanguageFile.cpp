/*
 * Turns the UTF-8 text of a language file into a key-to-text table. ParseLanguageFile splits the
 * input into lines, trims them, and hands each text to Unescape, which first decodes UTF-8 with
 * Utf8ToUtf16 and then replaces backslash escapes. Decoding never fails: a bad byte becomes
 * U+FFFD.
 */
#include "texts/LanguageFile.h"

#include "toolkit/render/Utf16.h"

namespace dw {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsSpace(char c) {
  // Carriage return counts as space so CRLF line ends are trimmed away.
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::u16string Unescape(std::string_view text) {
  std::u16string decoded = Utf8ToUtf16(text);
  std::u16string out;
  out.reserve(decoded.size());
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    if (decoded[i] == u'\\' && i + 1 < decoded.size()) {
      const char16_t next = decoded[i + 1];
      if (next == u'n' || next == u'\\' || next == u's') {
        out.push_back(next == u'n' ? u'\n' : next == u's' ? u' ' : u'\\');
        ++i;
        continue;
      }
    }
    out.push_back(decoded[i]);
  }
  return out;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // A stray continuation byte or a sequence cut off by the end replaces only its first byte;
    // decoding resumes at the next byte.
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The lead keeps its payload bits: 0x7F >> 2 is 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, e.g. C0 80 decodes to 0, below the two-byte minimum 0x80, as well as
    // values past U+10FFFF and surrogates.
    if (!valid || c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    AppendUtf16(out, c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

TextTable ParseLanguageFile(std::string_view utf8) {
  // A byte order mark at the start is not part of the first key.
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  TextTable table;
  while (!utf8.empty()) {
    const std::size_t end = utf8.find('\n');
    std::string_view line = Trim(utf8.substr(0, end));
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) continue;
    // The text starts after the first '=', so it may itself contain '='; a repeated key keeps its
    // last text.
    table[std::string(key)] = Unescape(Trim(line.substr(equals + 1)));
  }
  return table;
}

}  // namespace dw
