// The cost of text: a frame with two status lines (Latin through the toolkit's own renderer,
// as before the text engine; Latin and mixed scripts through the native engine), at a
// usual length and at 10,000 characters, with the same lines as the last frame and with
// new lines every frame; and the first text of a script the form has not shown yet.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/FontSource.h"
#include "platform/Platform.h"
#include "platform/native/FileFontSource.h"
#include "platform/native/HarfBuzzTextEngine.h"
#include "toolkit/render/Canvas.h"
#include "toolkit/render/EngineText.h"
#include "toolkit/render/Font.h"

namespace dw {
namespace {

constexpr int kFormWidth = 854;
constexpr int kFormHeight = 512;

enum Mode { kOwnRendererLatin = 0, kEngineLatin = 1, kEngineMixed = 2 };

void Install(TextEngine* engine) {
  static native::FileFontSource source;
  Platform platform = CurrentPlatform();
  platform.fonts = &source;
  platform.text = engine;
  SetCurrentPlatform(platform);
  Fonts().Clear();
  EngineText().Clear();
}

std::u16string Line(Mode mode, int length, int variant) {
  const std::u16string piece =
      mode == kEngineMixed ? u"Copying 星辰安装 مرحبا file " : u"Copying the data files now ";
  std::u16string text = u"#" + std::u16string(1, static_cast<char16_t>(u'0' + variant % 10));
  while (static_cast<int>(text.size()) < length) text += piece;
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Args: mode, characters per line, whether the lines change every frame.
void BM_StatusLinesFrame(benchmark::State& state) {
  const auto mode = static_cast<Mode>(state.range(0));
  const int length = static_cast<int>(state.range(1));
  const bool changing = state.range(2) != 0;
  std::unique_ptr<TextEngine> engine;
  if (mode != kOwnRendererLatin) engine = std::make_unique<native::HarfBuzzTextEngine>();
  Install(engine.get());
  Canvas canvas(kFormWidth, kFormHeight, 1);
  const Font font = Fonts().Get({u"Segoe UI", 13, false});
  const std::u16string lines[10][2] = {{Line(mode, length, 0), Line(mode, length, 1)},
                                       {Line(mode, length, 2), Line(mode, length, 3)},
                                       {Line(mode, length, 4), Line(mode, length, 5)},
                                       {Line(mode, length, 6), Line(mode, length, 7)},
                                       {Line(mode, length, 8), Line(mode, length, 9)},
                                       {Line(mode, length, 1), Line(mode, length, 0)},
                                       {Line(mode, length, 3), Line(mode, length, 2)},
                                       {Line(mode, length, 5), Line(mode, length, 4)},
                                       {Line(mode, length, 7), Line(mode, length, 6)},
                                       {Line(mode, length, 9), Line(mode, length, 8)}};
  int frame = 0;
  for (auto _ : state) {
    const int which = changing ? frame % 10 : 0;
    canvas.Clear(0xFF1E1E1E);
    canvas.DrawText(RectF::FromXYWH(248, 240, 574, 24), lines[which][0], font, 0xFFFFFFFF,
                    TextAlign::Leading, false);
    canvas.DrawText(RectF::FromXYWH(248, 264, 574, 24), lines[which][1], font, 0xFFFFFFFF,
                    TextAlign::Leading, false);
    benchmark::DoNotOptimize(canvas.Pixels().data());
    ++frame;
    // Ten different pairs would all stay cached: a changing line is new each time.
    if (changing && which == 9) EngineText().Clear();
  }
  Install(nullptr);
}
BENCHMARK(BM_StatusLinesFrame)
    ->ArgsProduct({{kOwnRendererLatin, kEngineLatin, kEngineMixed}, {80, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The first text of new scripts, with the engine already drawing Latin: font fallback,
// opening the faces, shaping, rasterising. Args: how many new scripts the text has.
void BM_FirstTextOfANewScript(benchmark::State& state) {
  const std::u16string text = state.range(0) == 1
                                  ? std::u16string(u"星辰安装程序")
                                  : std::u16string(u"星辰安装程序 مرحبا שלום ภาษาไทย नमस्ते");
  for (auto _ : state) {
    state.PauseTiming();
    // An engine of its own: its fonts are read afresh, as in a new process.
    auto engine = std::make_unique<native::HarfBuzzTextEngine>(
        native::HarfBuzzTextEngine::DefaultConfigFile());
    Install(engine.get());
    Canvas canvas(kFormWidth, 40, 1);
    const Font font = Fonts().Get({u"Segoe UI", 13, false});
    canvas.DrawText(RectF::FromXYWH(0, 0, 854, 40), u"Installing", font, 0xFFFFFFFF,
                    TextAlign::Leading, false);
    state.ResumeTiming();
    canvas.DrawText(RectF::FromXYWH(0, 0, 854, 40), text, font, 0xFFFFFFFF, TextAlign::Leading,
                    false);
    benchmark::DoNotOptimize(canvas.Pixels().data());
    state.PauseTiming();
    Install(nullptr);
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstTextOfANewScript)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw

BENCHMARK_MAIN();
