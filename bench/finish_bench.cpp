// What the success page's finish choices cost a frame while they are not on screen: the
// Welcome stage drawn with no choices and with all of them (four options and the restart
// choice), at scale 1 and 2. The two should cost the same: hidden pages are not entered.
// And the frame of the success page that shows them all, for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "form/PageFlow.h"
#include "form/WizardForm.h"
#include "platform/sim/SimulatedPlatform.h"
#include "plugin/PluginState.h"
#include "toolkit/render/Canvas.h"

namespace {

struct Scene {
  dw::sim::SimulatedPlatform platform;
  std::unique_ptr<dw::TWizardForm> form;

  explicit Scene(bool choices) {
    dw::ResetPluginState();
    dw::State().AppName = u"Benchmark";
    dw::State().RequiredSpaceText = u"4800";
    if (choices) {
      for (const char16_t* label :
           {u"Run <AppName>", u"Show the readme", u"Visit the website", u"Join the forum"}) {
        dw::State().Finish.Add(label, {}, true);
      }
      dw::State().Finish.SetRestartNeeded(true);
    }
    form = std::make_unique<dw::TWizardForm>();
    form->Show();
    platform.Advance(500);
  }
  ~Scene() {
    form.reset();
    dw::ResetPluginState();
  }
};

// Arguments: 0 no choices, 1 all of them; the scale.
void BM_WelcomeFrameWithFinishChoices(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  const float scale = static_cast<float>(state.range(1));
  dw::Canvas canvas(static_cast<int>(854 * scale), static_cast<int>(512 * scale), scale);
  for (auto _ : state) {
    scene.form->RenderTo(canvas);
    benchmark::DoNotOptimize(canvas.Pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WelcomeFrameWithFinishChoices)
    ->ArgNames({"choices", "scale"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Unit(benchmark::kMicrosecond);

// The success page with every choice on screen.
void BM_SuccessFrameWithFinishChoices(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  scene.form->Flow().ShowOutcome(true);
  scene.platform.Advance(500);
  dw::Canvas canvas(854, 512, 1);
  for (auto _ : state) {
    scene.form->RenderTo(canvas);
    benchmark::DoNotOptimize(canvas.Pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SuccessFrameWithFinishChoices)
    ->ArgName("choices")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
