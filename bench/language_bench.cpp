// Switching the language of a shown form: every text is set again, the form is laid out
// once and the next frame is drawn. The target is one frame's time (16 ms) plus the layout,
// at scale 1 and 2; the Installation stage is measured as it has the most live figures.
#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"

namespace {

void BM_SwitchLanguageWhileShown(benchmark::State& state) {
  dw::bench::BenchHost host;
  host.sim.scale = static_cast<float>(state.range(0)) / 100.0f;
  host.ShowWizard({});
  host.GoToInstallation();
  host.sim.Advance(1000);
  // German and Japanese: long Latin words, then another script and other widths.
  const std::int32_t languages[] = {0x0407, 0x0411};
  int which = 0;
  const int framesBefore = dw::State().WizardForm->FramesPresented();
  for (auto _ : state) {
    dwSetLanguage(languages[which]);
    which ^= 1;
    host.sim.DeliverPaints();
  }
  // One whole frame per switch, no more.
  state.counters["frames_per_switch"] =
      static_cast<double>(dw::State().WizardForm->FramesPresented() - framesBefore) /
      static_cast<double>(state.iterations());
  if (dwSetLanguage(1033) != 1033) state.SkipWithError("no English");
}
BENCHMARK(BM_SwitchLanguageWhileShown)
    ->ArgName("scale_percent")
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
