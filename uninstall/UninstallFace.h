// The uninstaller's face: the installer's form and pages with three of its stages.
// Confirmation stands on the Welcome page (with the folder that will be removed),
// Uninstallation on the Installation page, Finalisation on its own; the keyed texts give
// each its words (form/FormTexts.cpp) and the page flow passes over the two stages the
// uninstaller has not (form/PageFlow.cpp).
#pragma once

#include <string>

namespace dw {

class TWizardForm;
class TLabel;

class UninstallFace {
 public:
  explicit UninstallFace(TWizardForm& form);
  // The Confirmation page's folder line from the state: shown in the uninstaller only.
  void Refresh();

 private:
  TLabel* folder_ = nullptr;  // Label128
};

// Makes the form the uninstaller's, for the life of the process: the texts, the stages and
// the folder that will be removed. Before the form exists it is kept for it.
void BecomeUninstaller(const std::u16string& folder);

}  // namespace dw
