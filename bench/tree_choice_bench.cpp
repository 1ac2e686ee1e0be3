// The component tree as the user works it on the terms page, with N components (flat, then
// the same number under 100 headings): one wheel notch of scrolling, and one switch of the
// current row by Space, each with the frame it draws. Target: one frame (16 ms) each at
// 10,000 components; the tree lays out only the rows in view, so 100,000 cost about the same
// apart from counting the rows for the scroll bar.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchHost.h"
#include "toolkit/TabControl.h"
#include "toolkit/TreeView.h"

namespace {

using dw::bench::BenchHost;
using dw::bench::HostText;

struct TreeScene {
  BenchHost host;
  dw::TTreeView* tree = nullptr;

  TreeScene(int count, bool grouped) {
    host.Func01();
    func08(HostText(u"Nightfall").get(), HostText(u"4800").get());
    for (int i = 0; i < count; ++i) {
      std::u16string name = u"Component " + Number(i);
      if (grouped) name = u"Group " + Number(i % 100) + u">" + name;
      func09(HostText(name).get(), 0, 0, 0);
    }
    func04("D:\\Games\\Nightfall");
    func03();
    host.sim.Advance(500);
    for (int press = 0; press < 2; ++press) {
      dw::State().WizardForm->Flow().Button3Click();
      host.sim.Advance(400);
    }
    tree = dw::State().WizardForm->Find<dw::TTreeView>("TreeView1");
    dw::State().WizardForm->SetFocused(tree);
    dw::State().WizardForm->PaintNow();
  }

  static std::u16string Number(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
  }
};

void BM_TreeWheelScrollFrame(benchmark::State& state) {
  TreeScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
  dw::TWizardForm& form = *dw::State().WizardForm;
  const dw::RectF box = scene.tree->AbsoluteRect();
  int direction = -120;
  for (auto _ : state) {
    // Down to the middle and back, so every notch moves the view.
    if (scene.tree->ScrollOffset() > 2000) direction = 120;
    if (scene.tree->ScrollOffset() <= 0) direction = -120;
    form.MouseWheel(direction, box.Left + 40, box.Top + 40);
    form.PaintNow();
  }
  state.counters["rows"] = scene.tree->RowCount();
}
BENCHMARK(BM_TreeWheelScrollFrame)
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Args({10'000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_TreeSwitchRowFrame(benchmark::State& state) {
  TreeScene scene(static_cast<int>(state.range(0)), false);
  dw::TWizardForm& form = *dw::State().WizardForm;
  // Far down the tree, where finding the row costs most.
  form.KeyDown(dw::Key::End, {});
  form.PaintNow();
  for (auto _ : state) {
    form.KeyDown(dw::Key::Space, {});
    form.PaintNow();
  }
}
BENCHMARK(BM_TreeSwitchRowFrame)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Components added while the terms page shows the tree: the cost of one func09 call with N
// components already there, and the frame after it.
void BM_Func09WhileShownFrame(benchmark::State& state) {
  TreeScene scene(static_cast<int>(state.range(0)), false);
  dw::TWizardForm& form = *dw::State().WizardForm;
  int next = 0;
  for (auto _ : state) {
    func09(HostText(u"Late " + TreeScene::Number(next++)).get(), 0, 0, 0);
    form.PaintNow();
  }
}
BENCHMARK(BM_Func09WhileShownFrame)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
