/*
 * Shows the accept row only while the switch exists and an author's licence text stands; the page
 * flow reads NextAllowed, and each switch change makes it check Next again. Each method copes with
 * a row or switch missing from the layout.
 */
#include "form/TermsAcceptance.h"

#include "form/PageFlow.h"
#include "form/WizardForm.h"
#include "plugin/PluginState.h"
#include "toolkit/Label.h"
#include "toolkit/Shapes.h"
#include "toolkit/Switch.h"

namespace dw {

TermsAcceptance::TermsAcceptance(TWizardForm& form)
    : form_(form),
      row_(form.Find<TLayout>("AcceptLayout")),
      switch_(form.Find<TSwitch>("AcceptSwitch")),
      caption_(form.Find<TLabel>("AcceptLabel")) {
  Refresh();
}

bool TermsAcceptance::LicenceShown() const {
  // The built-in notice asks for no consent; only an author's licence does.
  return row_ != nullptr && switch_ != nullptr && State().Texts.HasAuthorText("terms.text");
}

bool TermsAcceptance::Accepted() const {
  // LicenceShown is tested first, so the switch is read only when it exists.
  return LicenceShown() && switch_->IsChecked();
}

void TermsAcceptance::Refresh() {
  if (row_ == nullptr) return;
  row_->SetVisible(LicenceShown());
}

void TermsAcceptance::SwitchChanged() {
  form_.Flow().RefreshNextEnabled();
}

void TermsAcceptance::CaptionClick() {
  if (switch_ != nullptr && switch_->IsEffectivelyEnabled()) switch_->DoClick();
}

}  // namespace dw
