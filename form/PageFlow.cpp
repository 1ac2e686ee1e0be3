#include "form/PageFlow.h"

#include <cstdint>

#include "destination/DestinationPage.h"
#include "form/TermsAcceptance.h"
#include "form/Texts.h"
#include "form/WizardForm.h"
#include "platform/Platform.h"
#include "plugin/PluginState.h"
#include "plugin/TitleBar.h"
#include "slideshow/Slideshow.h"
#include "toolkit/Button.h"
#include "toolkit/FloatAnimation.h"
#include "toolkit/Label.h"
#include "toolkit/TabControl.h"

namespace dw {

// The click loop belongs to the entry into the Installation stage, not to every end of the
// header animation: each entry owes the host one loop, run by the first end of the header
// animation on that stage, and only while no outcome has been reported (func07 cancels a
// loop still owed and ends one that runs). Otherwise only "Finish" clicks the host's Next.

PageFlow::PageFlow(TWizardForm& form)
    : form_(form),
      stages_(form.Find<TTabControl>("TabControl3")),
      configuration_(form.Find<TTabControl>("TabControl4")),
      outcome_(form.Find<TTabControl>("TabControl5")),
      back_(form.Find<TButton>("Button2")),
      next_(form.Find<TButton>("Button3")),
      header_(form.Find<TFloatAnimation>("FloatAnimation1")),
      stage_labels_{form.Find<TLabel>("Label9"), form.Find<TLabel>("Label10"),
                    form.Find<TLabel>("Label15"), form.Find<TLabel>("Label16"),
                    form.Find<TLabel>("Label17")} {
  // A page the header reached first arrives when its slide ends (the Installation stage's
  // clicks may already run then, nested in the header's end).
  for (TTabControl* tabs : {stages_, configuration_, outcome_}) {
    if (tabs) tabs->OnSlideEnd = [this](Component*) { AnnouncePageIfOwed(); };
  }
}

bool PageFlow::HasControls() const {
  for (const TLabel* label : stage_labels_) {
    if (!label) return false;
  }
  return stages_ && configuration_ && outcome_ && back_ && next_ && header_;
}

void PageFlow::Button2Click() {
  if (!HasControls()) return;
  const int stage = stages_->TabIndex();
  if (stage >= kFinalisation) {
    // "Finish": the host's Next ends its wizard.
    host_clicks_.ClickOnce();
  } else if (stage == kConfiguration && configuration_->TabIndex() == 1) {
    configuration_->Previous();
  } else {
    stages_->Previous();
  }
}

void PageFlow::Button3Click() {
  if (!HasControls()) return;
  if (State().Uninstaller && stages_->TabIndex() == kWelcome) {
    // "Uninstall": from Confirmation straight to Uninstallation, the uninstaller's next stage.
    stages_->SlideTo(kInstallation);
  } else if (stages_->TabIndex() == kConfiguration && configuration_->TabIndex() == 0) {
    configuration_->Next();
  } else if (stages_->TabIndex() == kConfiguration && !form_.Destination().HostTakesNext()) {
    // The host refused the directory since the page last looked: "Install" goes grey
    // rather than starting an installation the host will not begin.
    form_.Destination().HostNextChanged();
  } else {
    stages_->Next();
  }
}

bool PageFlow::PageSliding() const {
  return stages_->IsTransitionRunning() || configuration_->IsTransitionRunning() ||
         outcome_->IsTransitionRunning();
}

void PageFlow::AnnouncePage() {
  announcement_owed_ = false;
  const int stage = stages_->TabIndex();
  if (stage < kWelcome || stage > kFinalisation) return;
  // A screen reader reads the page's title now; its search finds it only once the page
  // stands in its place.
  form_.AccessibleChanged(stages_->Tab(stage), AccessibleChange::PageShown);
}

void PageFlow::AnnouncePageIfOwed() {
  if (!HasControls() || !announcement_owed_ || PageSliding()) return;
  AnnouncePage();
}

float PageFlow::HeaderStopValue(int stage) const {
  float leftMargin = 0;
  for (int i = 0; i < stage && i < kStageCount; ++i) {
    const TLabel* label = stage_labels_[i];
    // A stage the flow has not (the uninstaller's) takes no room in the strip.
    if (!label || !label->Visible()) continue;
    // Label9's own left margin is what moves; the others' and every gap after a name count.
    leftMargin -= label->Width() + label->Margins().Right + (i > 0 ? label->Margins().Left : 0);
  }
  return leftMargin;
}

void PageFlow::TabControl3Change() {
  if (!HasControls()) return;
  const int stage = stages_->TabIndex();
  back_->SetEnabled(stage == kInformation || stage == kConfiguration);
  next_->SetEnabled(stage == kWelcome || stage == kInformation || stage == kConfiguration ||
                    stage == kFinalisation);
  next_->SetText(ReplaceAppName(State().Texts.Text(NextCaptionKey()), State().AppName));
  if (stage == kConfiguration && configuration_->TabIndex() == 1) {
    // The space test may disable "Install" again.
    form_.Edit1Change(nullptr);
  }
  RefreshNextEnabled();

  if (stage < kWelcome || stage > kFinalisation) return;
  // Only a change of stage enters one: a later change of an inner page on the Installation
  // stage (func07 moving TabControl5) is no new entry.
  const bool entering = stage != handled_stage_;
  handled_stage_ = stage;
  if (stage == kInstallation && entering) install_clicks_owed_ = true;
  if (stage == kInstallation) {
    // The tick is unsigned: widen it without a sign.
    State().InstallStartTick = static_cast<std::int64_t>(CurrentPlatform().api->GetTickCount());
  }
  // Runs FloatAnimation1Finish right here when the header was still moving.
  header_->StopAtCurrent();
  // That finish can click the host's Next, and the host may move the stage on meanwhile;
  // the change handler of that newer stage has then already set the header.
  if (stages_->TabIndex() != stage) return;
  header_->StopValue = HeaderStopValue(stage);
  header_->Start();
}

void PageFlow::RefreshNextEnabled() {
  if (!HasControls()) return;
  if (stages_->TabIndex() != kConfiguration || configuration_->TabIndex() != 0) return;
  next_->SetEnabled(form_.Terms().NextAllowed());
}

std::string_view PageFlow::NextCaptionKey() const {
  const int stage = stages_->TabIndex();
  if (State().Uninstaller && stage == kWelcome) return "uninstall.button";
  if (stage == kConfiguration && configuration_->TabIndex() == 1) return "button.install";
  if (stage == kFinalisation) return "button.finish";
  return "button.next";
}

void PageFlow::RefreshTexts() {
  if (!HasControls()) return;
  next_->SetText(ReplaceAppName(State().Texts.Text(NextCaptionKey()), State().AppName));
  // The stage names have new widths: a header at rest moves to where its stage now starts,
  // a moving one heads there instead.
  const int stage = stages_->TabIndex();
  if (stage < kWelcome || stage > kFinalisation) return;
  if (header_->Running()) {
    header_->StopValue = HeaderStopValue(stage);
  } else {
    Bounds margins = stage_labels_[0]->Margins();
    margins.Left = HeaderStopValue(stage);
    stage_labels_[0]->SetMargins(margins);
  }
  // A screen reader reads the page again, in its new words.
  form_.AccessibleChanged(stages_->Tab(stage), AccessibleChange::PageShown);
}

void PageFlow::FloatAnimation1Finish() {
  if (!HasControls()) return;
  for (TLabel* label : stage_labels_) SetStageHighlight(*label, false);
  const int stage = stages_->TabIndex();
  if (stage < kWelcome || stage > kFinalisation) return;
  SetStageHighlight(*stage_labels_[stage], true);
  // The header has arrived; the page has too unless it still slides (the header starts
  // first, so it usually ends first).
  if (PageSliding()) {
    announcement_owed_ = true;
  } else {
    AnnouncePage();
  }
  if (stage == kInstallation) {
    if (install_clicks_owed_) {
      install_clicks_owed_ = false;
      ClickHostNextUntilInstalling();
    }
  } else if (stage == kFinalisation) {
    // From now on "Finish" clicks the host's Next button.
    next_->OnClick = [&form = form_](Component* sender) { form.Button2Click(sender); };
    State().InstallStartTick = kClockStopped;
  }
}

void PageFlow::ClickHostNextUntilInstalling() {
  // The host calls func05 while handling the click that reaches its installing step. An
  // outcome reported inside a click has moved the form on: no click after that one.
  host_clicks_.ClickUntil([this] {
    return State().InstallReady != 1 && HasControls() && stages_->TabIndex() == kInstallation;
  });
}

void PageFlow::FormShow() {
  State().CurrentSlide = 0;
  // Starts only with more than two slides.
  form_.Slides().Start();

  const int count = form_.ComponentCount();
  for (int index = 0; index < count && index < form_.ComponentCount(); ++index) {
    Component* component = form_.ComponentAt(index);
    if (auto* label = dynamic_cast<TLabel*>(component)) {
      ReplaceAppNamePlaceholder(*label, State().AppName);
    }
    if (auto* tabs = dynamic_cast<TTabControl*>(component)) {
      tabs->SetTabPosition(TabPosition::None);
      tabs->SetTabIndex(0);
    }
    form_.Chrome().HookMouseDown(*component);
  }
  // A new run of the wizard: whatever the last one rewired, Next is Next again ("Finish"
  // clicks the host only within the showing that reached it).
  if (next_) next_->OnClick = [&form = form_](Component* sender) { form.Button3Click(sender); };
  install_clicks_owed_ = false;
  host_clicks_.Stop();

  form_.Destination().RequiredSpaceStep();
}

void PageFlow::ShowOutcome(bool succeeded) {
  if (!HasControls()) return;
  // The outcome ends the Installation stage's clicks, also those not yet begun.
  install_clicks_owed_ = false;
  host_clicks_.Stop();
  // After a failure nothing the success page offered is to be done.
  State().Finish.SetFailed(!succeeded);
  outcome_->SetTabIndex(succeeded ? 0 : 1);
  stages_->SetTabIndex(kFinalisation);
}

void SetStageHighlight(TLabel& label, bool on) {
  const unsigned styled = label.StyledSettings();
  label.SetStyledSettings(on ? styled | kStyledFontColor : styled & ~unsigned{kStyledFontColor});
}

}  // namespace dw
