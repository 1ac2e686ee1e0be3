#include "uninstall/UninstallFace.h"

#include "form/WizardForm.h"
#include "plugin/PluginState.h"
#include "toolkit/Label.h"

namespace dw {

UninstallFace::UninstallFace(TWizardForm& form) : folder_(form.Find<TLabel>("Label128")) {}

void UninstallFace::Refresh() {
  if (folder_ == nullptr) return;
  const PluginState& state = State();
  folder_->SetText(state.Uninstaller ? state.UninstallFolder : std::u16string());
  folder_->SetVisible(state.Uninstaller);
}

void BecomeUninstaller(const std::u16string& folder) {
  PluginState& state = State();
  state.Uninstaller = true;
  state.UninstallFolder = folder;
  // Every keyed text in the uninstaller's words, the stages it has, the folder line.
  if (TWizardForm* form = state.WizardForm.get()) form->ApplyTexts();
}

}  // namespace dw
