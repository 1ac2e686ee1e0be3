// One language file: UTF-8 `key = text` lines, read into a key -> text table.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace dw {

using TextTable = std::map<std::string, std::u16string, std::less<>>;

// Blank lines and lines starting with "#" are skipped, as are lines without "=". Spaces
// around "=" and at the ends of the text are dropped; "\n", "\\" and "\s" (a kept space)
// are unescaped. Malformed UTF-8 becomes U+FFFD.
TextTable ParseLanguageFile(std::string_view utf8);

std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace dw
