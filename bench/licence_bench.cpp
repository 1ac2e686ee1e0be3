// An author's licence on the terms page, at 128 KB and 1 MB: opening the page with the
// licence set before (the page slides in, frame by frame, among the form's other texts), and
// setting a fresh licence while the page shows (one layout of it, then a paint).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchHost.h"

namespace dw::bench {
namespace {

// Licence prose: words and sentences in paragraphs of a few hundred characters.
std::wstring Licence(std::size_t bytes, int variant) {
  static const wchar_t* const kWords[] = {L"licence", L"the",      L"software", L"you",
                                          L"may",     L"not",      L"copy",     L"granted",
                                          L"terms",   L"warranty", L"of",       L"any"};
  std::wstring text = L"Licence " + std::to_wstring(variant) + L"\n";
  std::uint32_t noise = 7u + static_cast<std::uint32_t>(variant);
  int inParagraph = 0;
  while (text.size() < bytes) {
    noise = noise * 1664525u + 1013904223u;
    text += kWords[(noise >> 16) % 12];
    if (++inParagraph == 60) {
      text += L".\n\n";
      inParagraph = 0;
    } else {
      text += (noise >> 28) == 0 ? L". " : L" ";
    }
  }
  text.resize(bytes);
  return text;
}

void BM_LicenceOnTermsPage(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 10;
  BenchHost host;
  host.ShowWizard({});
  for (int press = 0; press < 2; ++press) {
    State().WizardForm->Flow().Button3Click();
    host.sim.Advance(400);
  }
  TWizardForm& form = *State().WizardForm;
  int variant = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::wstring licence = Licence(bytes, ++variant);
    state.ResumeTiming();
    dwSetText(L"terms.text", licence.c_str());
    form.PaintNow();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
// The licence set first, then Next to the terms page: the page slides in, frame by frame.
void BM_TermsPageOpens(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 10;
  int variant = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      BenchHost host;
      const std::wstring licence = Licence(bytes, ++variant);
      dwSetText(L"terms.text", licence.c_str());
      host.ShowWizard({});
      State().WizardForm->Flow().Button3Click();
      host.sim.Advance(400);
      state.ResumeTiming();
      State().WizardForm->Flow().Button3Click();
      host.sim.Advance(400);
      State().WizardForm->PaintNow();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_TermsPageOpens)->Arg(128)->Arg(1024)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LicenceOnTermsPage)->Arg(128)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw::bench

BENCHMARK_MAIN();
