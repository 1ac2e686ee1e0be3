// The author's brand in frames: a whole Welcome frame over two slides without and with a
// logo in the title bar (the logo may cost at most 2 % more), and a change of the accent,
// which restyles the form and draws it once, at scale 1 and 2.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "brand/BrandLook.h"
#include "brand/BrandStyles.h"
#include "form/WizardForm.h"
#include "platform/Bitmap.h"
#include "platform/sim/SimulatedPlatform.h"
#include "plugin/PluginState.h"
#include "toolkit/Image.h"
#include "toolkit/render/Canvas.h"

namespace {

dw::Bitmap Picture(int width, int height, std::uint32_t seed) {
  dw::Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t r = (x * 255 / width + seed) & 0xFF;
      const std::uint32_t g = (y * 255 / height + seed * 3) & 0xFF;
      const std::uint32_t b = ((x ^ y) + seed) & 0xFF;
      bitmap.pixels[static_cast<std::size_t>(y) * width + x] =
          0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  return bitmap;
}

struct Scene {
  dw::sim::SimulatedPlatform platform;
  std::unique_ptr<dw::TWizardForm> form;
  std::shared_ptr<const dw::Bitmap> logo;

  Scene() {
    dw::ResetPluginState();
    dw::State().AppName = u"Benchmark";
    dw::State().RequiredSpaceText = u"4800";
    form = std::make_unique<dw::TWizardForm>();
    auto* background = form->Find<dw::Control>("Background");
    for (int i = 0; i < 2; ++i) {
      auto* slide = new dw::TImage(background);
      slide->SetParent(background);
      slide->SetPosition({0, -88});
      slide->SetSize(1280, 720);
      slide->SetBitmap(Picture(1280, 720, static_cast<std::uint32_t>(40 * i)));
      if (i == 1) slide->SetOpacity(0.5f);
    }
    // A logo as it is kept: 4 x 24 px high, 2:1.
    dw::Bitmap kept = Picture(192, 96, 7);
    kept.stamp.Renew();
    logo = std::make_shared<const dw::Bitmap>(std::move(kept));
    form->Show();
    platform.Advance(500);
  }

  void ShowLogo(bool shown) {
    dw::BrandStyles& brand = dw::State().Brand;
    brand.SetLogo(shown ? logo : nullptr);
    dw::ApplyBrand(*form, brand);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// range(0): scale; range(1): 1 with the logo.
void BM_FrameWithLogo(benchmark::State& state) {
  Scene& scene = TheScene();
  const float scale = static_cast<float>(state.range(0));
  scene.ShowLogo(state.range(1) != 0);
  dw::Canvas canvas(static_cast<int>(854 * scale), static_cast<int>(512 * scale), scale);
  // The logo's resampled copy is made once, before the frames it is drawn in.
  scene.form->RenderTo(canvas);
  for (auto _ : state) {
    scene.form->RenderTo(canvas);
    benchmark::DoNotOptimize(canvas.Pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithLogo)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A new accent: the style replaced, the form laid out and drawn whole once.
void BM_AccentChange(benchmark::State& state) {
  Scene& scene = TheScene();
  const float scale = static_cast<float>(state.range(0));
  dw::Canvas canvas(static_cast<int>(854 * scale), static_cast<int>(512 * scale), scale);
  bool orange = false;
  for (auto _ : state) {
    orange = !orange;
    dw::State().Brand.SetAccent(orange ? 0xFFE07020u : 0xFF3CB4E6u);
    dw::ApplyBrand(*scene.form, dw::State().Brand);
    scene.form->RenderTo(canvas);
    benchmark::DoNotOptimize(canvas.Pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AccentChange)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
