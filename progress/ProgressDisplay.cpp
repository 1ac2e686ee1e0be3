/*
 * Keeps the installation page's progress ring and labels, each found once by name at construction
 * and skipped wherever it is missing. Report writes the status lines, the percentage and the
 * ring's sweep. UpdateInstallTimes reads the sweep back as a percentage to estimate the remaining
 * time, then writes both times. RefreshTexts writes again what was shown so far, in the language
 * now chosen.
 */
#include "progress/ProgressDisplay.h"

#include "destination/Functions.h"
#include "destination/Numbers.h"
#include "form/WizardForm.h"
#include "platform/Platform.h"
#include "plugin/PluginState.h"
#include "progress/RoundHalfEven.h"
#include "progress/TimeEstimate.h"
#include "toolkit/Label.h"
#include "toolkit/Shapes.h"

namespace dw {

ProgressDisplay::ProgressDisplay(TWizardForm& form)
    : arc1_(form.Find<TArc>("Arc1")),
      label32_(form.Find<TLabel>("Label32")),
      label42_(form.Find<TLabel>("Label42")),
      label116_(form.Find<TLabel>("Label116")),
      label37_(form.Find<TLabel>("Label37")),
      label38_(form.Find<TLabel>("Label38")) {}

void ProgressDisplay::Report(const std::u16string& line1, const std::u16string& line2,
                             std::int32_t done, std::int32_t total) {
  if (label42_) label42_->SetText(line1);
  if (label116_) label116_->SetText(line2);
  // Not clamped: more done than total shows above 100 %, a negative argument below 0.
  const float ratio =
      total == 0 ? 0.0f
                 : static_cast<float>(static_cast<double>(done) / static_cast<double>(total));
  percent_ = RoundHalfEven(static_cast<double>(ratio) * 100.0);
  WritePercent();
  if (arc1_) arc1_->SetEndAngle(static_cast<float>(static_cast<double>(ratio) * 360.0));
}

void ProgressDisplay::UpdateInstallTimes() {
  PluginState& state = State();
  // A stopped clock (kClockStopped) or any negative start shows zero for both times.
  if (state.InstallStartTick < 0) {
    state.ElapsedSeconds = 0;
    state.RemainingSeconds = 0;
  } else {
    state.ElapsedSeconds =
        ElapsedSecondsSince(state.InstallStartTick, CurrentPlatform().api->GetTickCount());
    // Without a ring, the remaining time keeps its previous value.
    if (arc1_) {
      // Multiplied first: the sweep times 100 is exact in a double, so a gauge that stands
      // exactly on a half percent (207 degrees: 57.5) rounds as the half it is.
      const std::int64_t percent =
          RoundHalfEven(static_cast<double>(arc1_->EndAngle()) * 100.0 / 360.0);
      state.RemainingSeconds =
          EstimateRemainingSeconds(state.ElapsedSeconds, percent, state.RemainingSeconds);
    }
  }
  // From now on RefreshTexts writes the times again after a language change; before the first
  // tick, the design texts stay.
  times_written_ = true;
  WriteTimes();
}

void ProgressDisplay::WritePercent() {
  // Before the first Report percent_ is empty, and the label keeps its design text.
  if (label32_ && percent_) {
    label32_->SetText(State().Texts.Format("number.percent", IntToText(*percent_)));
  }
}

void ProgressDisplay::WriteTimes() {
  const PluginState& state = State();
  const TextCatalogue& texts = state.Texts;
  if (label37_) {
    label37_->SetText(
        texts.Format("installation.elapsed", FormatDuration(state.ElapsedSeconds, texts)));
  }
  if (label38_) {
    label38_->SetText(
        texts.Format("installation.remaining", FormatDuration(state.RemainingSeconds, texts)));
  }
}

void ProgressDisplay::RefreshTexts() {
  WritePercent();
  if (times_written_) WriteTimes();
}

}  // namespace dw
