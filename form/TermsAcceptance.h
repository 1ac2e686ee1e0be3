// The terms page's accept switch: shown while the author's licence stands in the terms, off
// at first; Next leaves the page only once it is on.
#pragma once

namespace dw {

class TWizardForm;
class TLayout;
class TSwitch;
class TLabel;

class TermsAcceptance {
 public:
  explicit TermsAcceptance(TWizardForm& form);
  // Shows or hides the switch after the texts changed (an author's licence set or taken back).
  void Refresh();
  // The author's licence is on the terms page.
  bool LicenceShown() const;
  // The user has switched "I accept" on while the licence is shown.
  bool Accepted() const;
  // Whether Next may leave the terms page.
  bool NextAllowed() const { return !LicenceShown() || Accepted(); }
  // The switch was switched (by the user or from code).
  void SwitchChanged();
  // A click on the caption switches too.
  void CaptionClick();

 private:
  TWizardForm& form_;
  TLayout* row_ = nullptr;     // AcceptLayout
  TSwitch* switch_ = nullptr;  // AcceptSwitch
  TLabel* caption_ = nullptr;  // AcceptLabel
};

}  // namespace dw
