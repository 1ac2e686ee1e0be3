// The DirectWrite text engine on the worst texts (tests/win32/BadTexts.h) at two sizes, run
// under Wine with the fonts of the Win32 tests: the best of a few layouts of each, in
// milliseconds, beside plain letters of the same length. The target is 200 ms for 100,000
// units of any content (Google Benchmark is not built for Windows here; this program times
// with the performance counter as bench/win32/window_calls_floor.cpp does).
//
//   wine64 build/x86_64/dwrite_bad_text.exe
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/DWriteLibrary.h"
#include "platform/win32/DWriteTextEngine.h"
#include "tests/win32/BadTexts.h"

namespace {

double BestLayoutMs(dw::DWriteTextEngine& engine, const std::u16string& text, bool wrap) {
  dw::TextParagraph paragraph;
  paragraph.text = text;
  paragraph.font.size = 15;
  paragraph.wrap = wrap;
  paragraph.maxWidth = 600;
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  double best = 1e12;
  for (int run = 0; run < 3; ++run) {
    dw::TextLayoutResult result;
    QueryPerformanceCounter(&before);
    engine.Layout(paragraph, result);
    QueryPerformanceCounter(&after);
    const double ms = 1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                      static_cast<double>(frequency.QuadPart);
    if (ms < best) best = ms;
  }
  return best;
}

std::u16string PlainLetters(std::size_t units) {
  return dw::bad_text::Repeat(u"abcdefgh ", units);
}

}  // namespace

int main() {
  if (!dw::LoadDWrite() || !dw::LoadSystemFonts()) {
    std::printf("dwrite_bad_text: DirectWrite with font fallback is not available\n");
    return 1;
  }
  dw::DWriteTextEngine engine;
  BestLayoutMs(engine, u"a\u4E00\u0628\uE000", false);  // the font collection, once
  std::printf("%-34s %12s %12s %12s\n", "text", "5,000 units", "100,000", "wrapped");
  const dw::bad_text::Kind plain{"plain letters and spaces", PlainLetters};
  auto row = [&](const dw::bad_text::Kind& kind) {
    std::printf("%-34s %9.1f ms %9.1f ms %9.1f ms\n", kind.name,
                BestLayoutMs(engine, kind.make(5000), false),
                BestLayoutMs(engine, kind.make(100000), false),
                BestLayoutMs(engine, kind.make(100000), true));
    std::fflush(stdout);
  };
  row(plain);
  for (const dw::bad_text::Kind& kind : dw::bad_text::kKinds) row(kind);
  return 0;
}
