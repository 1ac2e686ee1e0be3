#include "platform/win32/EntryBarrier.h"

namespace dw::win32 {

void NoteDroppedWork(const char* where, const char* what) noexcept {
  wchar_t line[256];
  std::size_t length = 0;
  auto append = [&](const char* text) {
    // what() texts are ASCII in practice; other bytes are widened as Latin-1.
    for (const char* at = text; at != nullptr && *at != '\0' && length + 1 < std::size(line);
         ++at) {
      line[length++] = static_cast<unsigned char>(*at);
    }
  };
  append("Duskwizard: ");
  append(what);
  append(" in ");
  append(where);
  append("; dropped.\n");
  line[length] = L'\0';
  OutputDebugStringW(line);
}

}  // namespace dw::win32
