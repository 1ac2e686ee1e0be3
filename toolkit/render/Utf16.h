// UTF-16 text as code points, for shaping text one character at a time.
#pragma once

#include <string>
#include <string_view>

namespace dw {

// Surrogate pairs become one code point; a lone surrogate becomes U+FFFD.
std::u32string DecodeUtf16(const std::u16string& text);
// One code point appended as UTF-16 (a surrogate pair above U+FFFF).
void AppendUtf16(std::u16string& out, char32_t c);
std::u16string EncodeUtf16(std::u32string_view text);

}  // namespace dw
