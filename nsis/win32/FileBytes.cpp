/*
 * Reads a file whole with the Win32 API: its size is checked against kLargestFileBytes first, then
 * it is read in one ReadFile call.
 */
#include "nsis/FileBytes.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace dw::nsis {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::u16string& path) {
  // Each UTF-16 code unit is copied into a wchar_t, which is 16 bits on Windows.
  const std::wstring name(path.begin(), path.end());
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
      static_cast<std::uint64_t>(size.QuadPart) <= kLargestFileBytes) {
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file gives an empty vector without a read; a short read gives nothing.
    if (data.empty() ||
        (ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &read, nullptr) &&
         read == data.size())) {
      bytes = std::move(data);
    }
  }
  CloseHandle(file);
  return bytes;
}

}  // namespace dw::nsis
