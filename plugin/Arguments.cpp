/*
 * Turns the exports' raw text arguments into std::u16string. ANSI text goes through the platform's
 * conversion, using one process-wide code page kept in a function-local static. The host's strings
 * are read by their length prefix, and zero-terminated wide strings are copied unit by unit.
 */
#include "plugin/Arguments.h"

#include <cstring>

#include "platform/Platform.h"
#include "toolkit/render/Utf16.h"

namespace dw {

namespace {
unsigned& CodePageStorage() {
  static unsigned codePage = 0;
  return codePage;
}
}  // namespace

unsigned AnsiCodePage() {
  return CodePageStorage();
}
void SetAnsiCodePage(unsigned codePage) {
  CodePageStorage() = codePage;
}

std::u16string AnsiCStringText(const char* text) {
  if (text == nullptr || *text == '\0') return {};
  SystemApi* api = CurrentPlatform().api;
  if (api == nullptr) return {};
  return api->AnsiToUtf16(std::string(text), AnsiCodePage());
}

std::u16string HostStringText(const char16_t* text) {
  if (text == nullptr) return {};
  std::int32_t length = 0;
  // The prefix is read byte-wise: the host guarantees its presence, not its alignment.
  std::memcpy(&length, reinterpret_cast<const unsigned char*>(text) - sizeof length, sizeof length);
  if (length <= 0) return {};
  return std::u16string(text, static_cast<std::size_t>(length));
}

std::u16string WideCStringText(const char16_t* text) {
  if (text == nullptr) return {};
  return std::u16string(text);
}

std::u16string WideCStringText(const wchar_t* text) {
  std::u16string result;
  if (text == nullptr) return result;
  for (const wchar_t* at = text; *at != 0; ++at) {
    const auto unit = static_cast<std::uint32_t>(*at);
    // Only where wchar_t is 32 bits: code points 0x10000 to 0x10FFFF are encoded by AppendUtf16,
    // so 0x1F600 yields two units, and larger values become U+FFFD. Values up to 0xFFFF,
    // surrogates included, fall through as one unit.
    if constexpr (sizeof(wchar_t) > 2) {
      if (unit >= 0x10000 && unit <= 0x10FFFF) {
        AppendUtf16(result, unit);
        continue;
      }
      if (unit > 0xFFFF) {
        result.push_back(u'\uFFFD');
        continue;
      }
    }
    result.push_back(static_cast<char16_t>(unit));
  }
  return result;
}

}  // namespace dw
