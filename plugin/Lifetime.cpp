#include "plugin/Lifetime.h"

#include "form/WizardForm.h"
#include "platform/Platform.h"
#include "plugin/Arguments.h"
#include "plugin/PluginState.h"

namespace dw {

void PluginLoaded() {
  if (SystemApi* api = CurrentPlatform().api) SetAnsiCodePage(api->GetACP());
}

void PluginUnloading() {
  PluginState& state = State();
  std::u16string().swap(state.AppName);
  std::u16string().swap(state.RequiredSpaceText);
  std::vector<TImage*>().swap(state.Slides);
}

WindowHandle FormWindowHandle() {
  const TWizardForm* form = State().WizardForm.get();
  return form && form->Window() ? form->Window()->Handle() : 0;
}

void PluginUnloadingWithTheForm() {
  ResetPluginState();
  PluginUnloading();
}

}  // namespace dw
