/*
 * Mirrors the shared State().Finish onto the success page and writes the user's switch changes
 * back. The constructor finds each control by its design name. Refresh shows one row per option
 * plus the restart block, sets Layout12 to their summed height, and hides the guide's tips and
 * then its intro as that height grows. SwitchChanged maps a switch to its option's index or to the
 * restart pair. AddFinishOption and SetRestartNeeded change the state first, so they work before
 * the form exists.
 */
#include "finish/FinishPage.h"

#include <cstddef>
#include <utility>

#include "form/Texts.h"
#include "form/WizardForm.h"
#include "plugin/PluginState.h"
#include "toolkit/Label.h"
#include "toolkit/Shapes.h"
#include "toolkit/Switch.h"

namespace dw {

namespace {

// What a row of the restart choice adds: its line and two switches.
constexpr float kRestartHeight = 24 + 2 * FinishPage::kRowHeight;
// The three tip lines take 24 each, 72 in all; the restart block adds 24 + 2 * 28 = 80.
constexpr float kTipsHeight = 3 * 24;

std::u16string CaptionOf(const FinishOption& option) {
  // Options added with a key are read from the catalogue in its current language, and the others
  // use the host's label; either way the application name is then filled in.
  std::u16string text = option.key.empty() ? option.label : State().Texts.Text(option.key);
  return ReplaceAppName(text, State().AppName);
}

}  // namespace

FinishPage::FinishPage(TWizardForm& form)
    : area_(form.Find<TLayout>("Layout12")),
      rows_{form.Find<TLayout>("Layout13"), form.Find<TLayout>("Layout14"),
            form.Find<TLayout>("Layout15"), form.Find<TLayout>("Layout16")},
      switches_{form.Find<TSwitch>("Switch3"), form.Find<TSwitch>("Switch4"),
                form.Find<TSwitch>("Switch5"), form.Find<TSwitch>("Switch6")},
      captions_{form.Find<TLabel>("Label121"), form.Find<TLabel>("Label122"),
                form.Find<TLabel>("Label123"), form.Find<TLabel>("Label124")},
      restart_text_(form.Find<TLabel>("Label125")),
      now_row_(form.Find<TLayout>("Layout17")),
      later_row_(form.Find<TLayout>("Layout18")),
      now_(form.Find<TSwitch>("Switch7")),
      later_(form.Find<TSwitch>("Switch8")),
      now_caption_(form.Find<TLabel>("Label126")),
      later_caption_(form.Find<TLabel>("Label127")),
      guide_intro_(form.Find<TLabel>("Label68")),
      tips_{form.Find<TLabel>("Label69"), form.Find<TLabel>("Label70"),
            form.Find<TLabel>("Label71")} {}

void FinishPage::Refresh() {
  // Without every restart control the page is left as it is, option rows included.
  if (area_ == nullptr || restart_text_ == nullptr || now_row_ == nullptr ||
      later_row_ == nullptr || now_ == nullptr || later_ == nullptr) {
    return;
  }
  const FinishChoices& choices = State().Finish;
  const auto& options = choices.Options();
  refreshing_ = true;
  float height = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // A row with a missing control keeps its visibility and adds no height.
    if (!rows_[i] || !switches_[i] || !captions_[i]) continue;
    const bool used = i < options.size();
    rows_[i]->SetVisible(used);
    if (!used) continue;
    captions_[i]->SetText(CaptionOf(options[i]));
    switches_[i]->SetIsChecked(options[i].checked);
    height += kRowHeight;
  }
  const bool restart = choices.RestartNeeded();
  restart_text_->SetVisible(restart);
  now_row_->SetVisible(restart);
  later_row_->SetVisible(restart);
  now_->SetIsChecked(choices.RestartNow());
  later_->SetIsChecked(!choices.RestartNow());
  // Example: two options and a restart give 2 * 28 + 80 = 136.
  if (restart) height += kRestartHeight;
  refreshing_ = false;
  area_->SetHeight(height);
  // The guide gives way to the choices, its tips first. A tip without words (the
  // uninstaller's page has none) takes no room.
  const bool tipsFit = height <= kRoomBelowTips;
  for (TLabel* tip : tips_) {
    if (tip) tip->SetVisible(tipsFit && !tip->Text().empty());
  }
  if (guide_intro_) guide_intro_->SetVisible(height <= kRoomBelowTips + kTipsHeight);
}

void FinishPage::SwitchChanged(Component* sender) {
  if (refreshing_) return;
  FinishChoices& choices = State().Finish;
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    // Switch3 to Switch6 stand for options 0 to 3, in the order the options were added.
    if (switches_[i] != nullptr && sender == switches_[i]) {
      choices.SetChecked(static_cast<std::int32_t>(i), switches_[i]->IsChecked());
      return;
    }
  }
  if (now_ == nullptr || later_ == nullptr) return;
  if (sender != now_ && sender != later_) return;
  // Exactly one of the pair is on: switching either one switches the other.
  const bool now = sender == now_ ? now_->IsChecked() : !later_->IsChecked();
  choices.SetRestartNow(now);
  // Set around the two writes so that any handler they trigger returns at the top.
  refreshing_ = true;
  now_->SetIsChecked(now);
  later_->SetIsChecked(!now);
  refreshing_ = false;
}

bool FinishPage::DescribeAccessible(const Control& control, AccessibleHint& hint) const {
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    if (&control == switches_[i]) {
      hint.nameFrom = captions_[i];
      return true;
    }
    if (&control == captions_[i]) {
      // Read as the switch's name, not again on its own.
      hint.hidden = true;
      return true;
    }
  }
  if (&control == now_ || &control == later_) {
    hint.role = AccessibleRole::RadioButton;
    hint.nameFrom = &control == now_ ? now_caption_ : later_caption_;
    return true;
  }
  if (&control == now_caption_ || &control == later_caption_) {
    hint.hidden = true;
    return true;
  }
  return false;
}

namespace {

void RefreshShownChoices() {
  // Without a form, the change stays in the state only.
  if (TWizardForm* form = State().WizardForm.get()) form->Finish().Refresh();
}

}  // namespace

std::int32_t AddFinishOption(std::u16string label, std::string key, bool checked) {
  const std::int32_t index = State().Finish.Add(std::move(label), std::move(key), checked);
  // A refused option (-1) changes nothing, so there is no refresh.
  if (index >= 0) RefreshShownChoices();
  return index;
}

void SetRestartNeeded(bool needed) {
  State().Finish.SetRestartNeeded(needed);
  RefreshShownChoices();
}

}  // namespace dw
