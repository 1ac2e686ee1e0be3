// How fast the uninstaller's form opens beside the installer's: func01, the name, the face
// (the uninstaller's texts and stages), func03 and the first frame presented, at scale
// 1.25 and 2. The uninstaller's face applies every text once more before the show; it
// should cost no more than a frame's worth.
#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "form/WizardForm.h"
#include "plugin/PluginState.h"
#include "uninstall/UninstallFace.h"

namespace {

// Arguments: 0 the installer, 1 the uninstaller; the scale in percent.
void BM_FormOpensWithFirstFrame(benchmark::State& state) {
  const bool uninstaller = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    dw::bench::BenchHost host;
    host.sim.scale = static_cast<float>(state.range(1)) / 100.0f;
    state.ResumeTiming();
    host.Func01();
    func08(dw::bench::HostText(u"Nightfall").get(),
           dw::bench::HostText(uninstaller ? u"0" : u"4800").get());
    if (uninstaller) {
      dw::BecomeUninstaller(u"D:\\Games\\Nightfall");
    } else {
      func04("D:\\Games\\Nightfall");
    }
    func03();
    host.sim.DeliverPaints();
    state.PauseTiming();
    if (dw::State().WizardForm->FramesPresented() == 0) state.SkipWithError("no frame");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FormOpensWithFirstFrame)
    ->ArgNames({"uninstaller", "scale_percent"})
    ->Args({0, 125})
    ->Args({1, 125})
    ->Args({0, 200})
    ->Args({1, 200})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
