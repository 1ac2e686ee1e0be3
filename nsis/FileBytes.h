// A whole file's bytes, by a UTF-16 path, for the licence and slides a script names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dw::nsis {

// Files larger than this are refused: a licence or a slide is far smaller.
constexpr std::uint64_t kLargestFileBytes = 64u << 20;

// Nothing when the file is missing, unreadable or too large.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::u16string& path);

}  // namespace dw::nsis
