// A text file's bytes as text: UTF-16 little endian when it starts with that byte order
// mark, else UTF-8 with or without its mark. Line ends become "\n".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dw::nsis {

// Bytes that are not UTF-8 become U+FFFD; so does an odd last byte of UTF-16.
std::u16string DecodeTextFile(const std::vector<std::uint8_t>& bytes);

}  // namespace dw::nsis
