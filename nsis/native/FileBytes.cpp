/*
 * Reads a file whole through the C library, opening it by its UTF-8 path and appending 4096-byte
 * chunks.
 */
#include "nsis/FileBytes.h"

#include <cstdio>

#include "platform/native/Utf8.h"

namespace dw::nsis {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::u16string& path) {
  std::FILE* file = std::fopen(native::Utf16ToUtf8(path).c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<std::uint8_t> data;
  std::uint8_t chunk[4096];
  bool fits = true;
  while (std::size_t got = std::fread(chunk, 1, sizeof chunk, file)) {
    data.insert(data.end(), chunk, chunk + got);
    // Stops once the data passes the limit; a file of exactly kLargestFileBytes is kept.
    if (data.size() > kLargestFileBytes) {
      fits = false;
      break;
    }
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || !fits) return std::nullopt;
  return data;
}

}  // namespace dw::nsis
