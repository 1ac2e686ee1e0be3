#include "nsis/EntryPoints.h"

#include "components/ComponentTree.h"
#include "destination/DestinationPage.h"
#include "form/PageFlow.h"
#include "form/Texts.h"
#include "form/WizardForm.h"
#include "plugin/Arguments.h"
#include "plugin/Embedding.h"
#include "plugin/ExportGuard.h"
#include "plugin/FormCreation.h"
#include "plugin/PluginState.h"
#include "slideshow/Slideshow.h"

namespace dw::nsis {

namespace {

template <class Work>
bool Run(Work& work) {
  return !FailedToRunOnFormThread([](void* context) { (*static_cast<Work*>(context))(); }, &work);
}

TWizardForm* Form() {
  return State().WizardForm.get();
}

}  // namespace

bool FormCreated() {
  return Form() != nullptr;
}

bool CreateForm(WindowHandle wizard, WindowHandle next, WindowHandle browse) {
  auto work = [=] { CreateFormAndEmbed(wizard, next, browse); };
  return Run(work);
}

bool CloseForm() {
  auto work = [] { dw::CloseForm(); };
  return Run(work);
}

bool ShowForm() {
  auto work = [] {
    if (Form() != nullptr) PlaceAndShow();
  };
  return Run(work);
}

bool InstallReached() {
  auto work = [] { State().InstallReady = 1; };
  return Run(work);
}

bool ShowOutcome(bool succeeded) {
  auto work = [succeeded] {
    if (TWizardForm* form = Form()) form->Flow().ShowOutcome(succeeded);
  };
  return Run(work);
}

bool SetNameAndSpace(const std::u16string& name, const std::u16string& requiredMegabytes) {
  auto work = [&] {
    PluginState& state = State();
    state.AppName = name;
    state.RequiredSpaceText = requiredMegabytes;
  };
  return Run(work);
}

bool AddComponent(const std::u16string& path, std::int32_t itemValue, std::int32_t group,
                  bool unlisted) {
  auto work = [&] {
    TWizardForm* form = Form();
    if (form == nullptr || !State().ComponentPaths) return;
    form->Components().Add(path, itemValue, group, unlisted);
  };
  return Run(work);
}

bool IsComponentSelected(const std::u16string& pathOrIndex, bool& selected) {
  selected = false;
  auto work = [&] {
    TWizardForm* form = Form();
    if (form == nullptr || !State().ComponentPaths) return;
    selected = form->Components().IsSelected(pathOrIndex);
  };
  return Run(work);
}

bool ShortcutSwitch(bool desktop, bool& on) {
  on = false;
  auto work = [&] {
    if (TWizardForm* form = Form()) on = form->Destination().ShortcutSwitch(desktop);
  };
  return Run(work);
}

bool AddSlide(const std::vector<std::uint8_t>& bytes) {
  auto work = [&] {
    if (TWizardForm* form = Form()) {
      form->Slides().AddFromBytes(bytes.empty() ? nullptr : bytes.data(),
                                  static_cast<std::int32_t>(bytes.size()));
    }
  };
  return Run(work);
}

bool AddCredit(int list, const std::u16string& name) {
  auto work = [&] {
    if (TWizardForm* form = Form()) form->Credits().AddLine(list, name);
  };
  return Run(work);
}

bool SetHostNextButton(WindowHandle button) {
  auto work = [button] { State().HostNextButtonWnd = button; };
  return Run(work);
}

}  // namespace dw::nsis
