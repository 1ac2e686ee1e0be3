// The fifteen exports. Each one is a small C function that decodes its arguments and hands
// the work to the form's feature objects through RunFormChange or RunFormQuestion (see
// plugin/ExportGuard.h), so that no C++ exception leaves the DLL, every error reaches the
// host through ReportError, and a call from another thread reaches the form in call order
// without waiting for the form's thread.
//
// Exports that need the form do nothing before func01 has created it (func10 and func11
// then answer 0). func05 and func08 only store state and work at any time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brand/BrandLook.h"
#include "components/ComponentPath.h"
#include "components/ComponentTree.h"
#include "destination/DestinationPage.h"
#include "duskwizard.h"
#include "finish/FinishPage.h"
#include "form/PageFlow.h"
#include "form/TermsAcceptance.h"
#include "form/Texts.h"
#include "form/WizardForm.h"
#include "platform/Platform.h"
#include "plugin/Arguments.h"
#include "plugin/Embedding.h"
#include "plugin/ExportGuard.h"
#include "plugin/FormCalls.h"
#include "plugin/FormCreation.h"
#include "plugin/Lifetime.h"
#include "plugin/PluginState.h"
#include "plugin/StyleChanges.h"
#include "plugin/TextChanges.h"
#include "progress/ProgressDisplay.h"
#include "slideshow/Slideshow.h"
#include "texts/TextCatalogue.h"

namespace dw {
namespace {

// The form once func01 has created it, else null.
TWizardForm* CreatedForm() {
  return State().WizardForm.get();
}

// Creating the form needs a window system; without a complete platform func01 does nothing.
bool PlatformInstalled() {
  const Platform& platform = CurrentPlatform();
  return platform.api != nullptr && platform.windows != nullptr && platform.images != nullptr &&
         platform.fonts != nullptr;
}

// A key as the catalogue names it: keys are short ASCII names, so anything else (or an
// absurdly long one) is no key, and is not copied.
std::string TextKeyName(const wchar_t* key) {
  constexpr std::size_t kLongestKey = 128;
  std::string name;
  if (key == nullptr) return name;
  for (const wchar_t* at = key; *at != 0; ++at) {
    const auto unit = static_cast<std::uint32_t>(*at);
    if (unit == 0 || unit >= 0x80 || name.size() == kLongestKey) return {};
    name.push_back(static_cast<char>(unit));
  }
  return name;
}

WindowHandle HandleOf(DuskwizardWindow window) {
  return reinterpret_cast<WindowHandle>(window);
}

void Note(const char16_t* text) {
  if (SystemApi* api = CurrentPlatform().api) api->DebugOutput(text);
}

}  // namespace

void CreateFormAndEmbed(WindowHandle wizard, WindowHandle next, WindowHandle browse) {
  PluginState& state = State();
  SystemApi* api = CurrentPlatform().api;
  // The form's windows must belong to the thread of the wizard window they live in, and
  // only that thread may touch the form: a func01 from any other thread changes nothing.
  if (api != nullptr && api->IsWindow(wizard) && !api->IsWindowOfCallingThread(wizard)) {
    Note(u"Duskwizard: func01 called on a thread that does not own the wizard window: ignored.");
    return;
  }
  if (state.WizardForm && !OnFormThread()) {
    Note(u"Duskwizard: func01 called on a thread other than the form's: ignored.");
    return;
  }
  if (state.WizardForm && api != nullptr && !api->IsWindow(wizard) &&
      api->IsWindow(state.HostWizardWnd)) {
    // Keeps the host the form lives in rather than a window that is gone.
    Note(u"Duskwizard: func01 called again with a wizard window that is not a window: ignored.");
    return;
  }
  const bool newHost = state.HostWizardWnd != wizard;
  state.HostWizardWnd = wizard;
  state.HostNextButtonWnd = next;
  state.HostBrowseButtonWnd = browse;
  // A second call keeps the form and the components the script has already added: losing
  // them would lose the script's work, and nothing in the form can be rebuilt from the state.
  // A new wizard window takes the form in.
  if (state.WizardForm) {
    if (newHost) {
      EmbedInHost();
      KeepFormAboveHostWindows();
    }
    return;
  }
  if (!PlatformInstalled()) return;
  if (!state.ComponentPaths) state.ComponentPaths = std::make_unique<std::vector<std::u16string>>();
  // The message loop belongs to the thread that makes it: this one, the form's. Exports
  // called on other threads are queued for it.
  CurrentPlatform().windows->Loop();
  auto form = std::make_unique<TWizardForm>();
  // Re-read the state: creating the form may have run code that looked at it.
  State().WizardForm = std::move(form);
  FormMadeOnThisThread();
  ListenForFormCalls();
  // An accent or logo the author set before the form existed.
  if (!State().Brand.Pristine()) ApplyBrand(*State().WizardForm, State().Brand);
  EmbedInHost();
}

namespace {

// Components in func10's questions are named by the host's text; the key keeps the
// export apart from func11's.
std::u16string QuestionKey(const char16_t* exportName, const std::u16string& argument) {
  return exportName + (u":" + argument);
}

}  // namespace
}  // namespace dw

using dw::FormCall;
using dw::FormQuestion;
using dw::RunExport;
using dw::RunFormChange;
using dw::RunFormQuestion;

namespace {

// The wide text's code units: wchar_t is UTF-16 on Windows, the native build passes char16_t.
const char16_t* WideUnits(DuskwizardWideCString text) {
  return reinterpret_cast<const char16_t*>(text);
}

}  // namespace

extern "C" {

void DUSKWIZARD_CDECL func01(DuskwizardWindow wizardWindow, DuskwizardWindow nextButton,
                             DuskwizardWindow browseButton) {
  RunExport([wizardWindow, nextButton, browseButton] {
    dw::CreateFormAndEmbed(dw::HandleOf(wizardWindow), dw::HandleOf(nextButton),
                           dw::HandleOf(browseButton));
  });
}

void DUSKWIZARD_CDECL func02(void) {
  RunFormChange([]() -> FormCall { return [] { dw::CloseForm(); }; });
  // The host's own call: on the form's thread (not queued) its reference keeps the library.
  dw::HostClosedTheForm();
}

void DUSKWIZARD_CDECL func03(void) {
  RunFormChange([]() -> FormCall {
    return [] {
      if (dw::CreatedForm()) dw::PlaceAndShow();
    };
  });
}

void DUSKWIZARD_STDCALL func04(DuskwizardAnsiCString directory) {
  RunFormChange([directory]() -> FormCall {
    return [text = dw::AnsiCStringText(directory)] {
      if (dw::TWizardForm* form = dw::CreatedForm()) form->Destination().SetDirectory(text);
    };
  });
}

void DUSKWIZARD_CDECL func05(void) {
  RunFormChange([]() -> FormCall { return [] { dw::State().InstallReady = 1; }; });
}

void DUSKWIZARD_STDCALL func06(DuskwizardAnsiCString detailLine1, DuskwizardAnsiCString detailLine2,
                               int32_t done, int32_t total) {
  RunFormChange([detailLine1, detailLine2, done, total]() -> FormCall {
    return [line1 = dw::AnsiCStringText(detailLine1), line2 = dw::AnsiCStringText(detailLine2),
            done, total] {
      if (dw::TWizardForm* form = dw::CreatedForm())
        form->Progress().Report(line1, line2, done, total);
    };
  });
}

void DUSKWIZARD_CDECL dwSetDirectory(DuskwizardWideCString directory) {
  RunFormChange([directory]() -> FormCall {
    return [text = dw::WideCStringText(WideUnits(directory))] {
      if (dw::TWizardForm* form = dw::CreatedForm()) form->Destination().SetDirectory(text);
    };
  });
}

void DUSKWIZARD_CDECL dwSetProgress(DuskwizardWideCString line1, DuskwizardWideCString line2,
                                    int32_t done, int32_t total) {
  RunFormChange([line1, line2, done, total]() -> FormCall {
    return [first = dw::WideCStringText(WideUnits(line1)),
            second = dw::WideCStringText(WideUnits(line2)), done, total] {
      if (dw::TWizardForm* form = dw::CreatedForm())
        form->Progress().Report(first, second, done, total);
    };
  });
}

void DUSKWIZARD_CDECL func07(DuskwizardBoolean succeeded) {
  RunFormChange([succeeded]() -> FormCall {
    return [on = dw::BooleanArgument(succeeded)] {
      if (dw::TWizardForm* form = dw::CreatedForm()) form->Flow().ShowOutcome(on);
    };
  });
}

void DUSKWIZARD_CDECL func08(DuskwizardHostString appName, DuskwizardHostString requiredSpaceText) {
  RunFormChange([appName, requiredSpaceText]() -> FormCall {
    // Both texts are decoded before either is stored, so a failure leaves both as they were.
    return [name = dw::HostStringText(appName), space = dw::HostStringText(requiredSpaceText)] {
      dw::PluginState& state = dw::State();
      state.AppName = name;
      state.RequiredSpaceText = space;
    };
  });
}

void DUSKWIZARD_CDECL func09(DuskwizardHostString path, int32_t itemValue, int32_t group,
                             DuskwizardBoolean unlisted) {
  RunFormChange([path, itemValue, group, unlisted]() -> FormCall {
    return [text = dw::HostStringText(path), itemValue, group,
            hidden = dw::BooleanArgument(unlisted)] {
      dw::TWizardForm* form = dw::CreatedForm();
      if (form == nullptr || !dw::State().ComponentPaths) return;
      form->Components().Add(text, itemValue, group, hidden);
    };
  });
}

int32_t DUSKWIZARD_CDECL func10(DuskwizardHostString pathOrIndex) {
  return RunFormQuestion([pathOrIndex] {
    std::u16string text = dw::HostStringText(pathOrIndex);
    std::u16string key = dw::QuestionKey(u"func10", text);
    return FormQuestion{std::move(key), [text = std::move(text)]() -> int32_t {
                          dw::TWizardForm* form = dw::CreatedForm();
                          if (form == nullptr || !dw::State().ComponentPaths) return 0;
                          return dw::BooleanResult(form->Components().IsSelected(text));
                        }};
  });
}

int32_t DUSKWIZARD_STDCALL func11(DuskwizardBoolean desktop) {
  return RunFormQuestion([desktop] {
    const bool onDesktop = dw::BooleanArgument(desktop);
    return FormQuestion{dw::QuestionKey(u"func11", onDesktop ? u"1" : u"0"),
                        [onDesktop]() -> int32_t {
                          dw::TWizardForm* form = dw::CreatedForm();
                          if (form == nullptr) return 0;
                          return dw::BooleanResult(form->Destination().ShortcutSwitch(onDesktop));
                        }};
  });
}

void DUSKWIZARD_CDECL func12(const void* buffer, int32_t count) {
  RunFormChange([buffer, count]() -> FormCall {
    // No buffer or a negative count is no bytes; the decoder then reports its failure.
    const bool usable = buffer != nullptr && count > 0;
    const auto* first = usable ? static_cast<const std::uint8_t*>(buffer) : nullptr;
    const std::int32_t size = usable ? count : 0;
    if (dw::OnFormThread()) {
      // Used before this export returns: no copy needed.
      return [first, size] {
        if (dw::TWizardForm* form = dw::CreatedForm()) form->Slides().AddFromBytes(first, size);
      };
    }
    // The host may free its buffer as soon as the export returns.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(first, first + size);
    return [bytes] {
      if (dw::TWizardForm* form = dw::CreatedForm()) {
        form->Slides().AddFromBytes(bytes->empty() ? nullptr : bytes->data(),
                                    static_cast<std::int32_t>(bytes->size()));
      }
    };
  });
}

void DUSKWIZARD_CDECL func13(DuskwizardHostString fileName) {
  RunFormChange([fileName]() -> FormCall {
    return [name = dw::HostStringText(fileName)] {
      if (dw::TWizardForm* form = dw::CreatedForm()) form->Slides().AddFromFile(name);
    };
  });
}

void DUSKWIZARD_CDECL func14(DuskwizardHostString name) {
  RunFormChange([name]() -> FormCall {
    return [line = dw::HostStringText(name)] {
      if (dw::TWizardForm* form = dw::CreatedForm()) form->Credits().AddLine(0, line);
    };
  });
}

void DUSKWIZARD_CDECL func15(DuskwizardHostString name) {
  RunFormChange([name]() -> FormCall {
    return [line = dw::HostStringText(name)] {
      if (dw::TWizardForm* form = dw::CreatedForm()) form->Credits().AddLine(1, line);
    };
  });
}

int32_t DUSKWIZARD_CDECL dwIsTermsAccepted(void) {
  return RunFormQuestion([] {
    return FormQuestion{dw::QuestionKey(u"dwIsTermsAccepted", u""), []() -> int32_t {
                          dw::TWizardForm* form = dw::CreatedForm();
                          if (form == nullptr) return 0;
                          return dw::BooleanResult(form->Terms().Accepted());
                        }};
  });
}

int32_t DUSKWIZARD_CDECL dwSetLanguage(int32_t langId) {
  int32_t inUse = 1033;
  RunFormChange([langId, &inUse]() -> FormCall {
    inUse = dw::LanguageInUseFor(langId);
    return dw::LanguageChange(langId);
  });
  return inUse;
}

int32_t DUSKWIZARD_CDECL dwSetText(const wchar_t* key, const wchar_t* text) {
  int32_t known = 0;
  RunFormChange([key, text, &known]() -> FormCall {
    std::string name = dw::TextKeyName(key);
    if (!dw::TextCatalogue::IsKnown(name)) return {};
    known = 1;
    std::optional<std::u16string> copy;
    if (text != nullptr) copy = dw::WideCStringText(text);
    return dw::AuthorTextChange(std::move(name), std::move(copy));
  });
  return known;
}

int32_t DUSKWIZARD_CDECL dwSetStyle(const wchar_t* key, const wchar_t* value) {
  int32_t answer = 0;
  RunFormChange([key, value, &answer]() -> FormCall {
    std::optional<std::u16string> text;
    if (value != nullptr) text = dw::WideCStringText(value);
    dw::StyleDecision decision = dw::DecideStyle(dw::WideCStringText(key), text);
    answer = decision.answer;
    if (!decision.refusal.empty()) dw::Note(decision.refusal.c_str());
    return std::move(decision.change);
  });
  return answer;
}

// The finish choices live in the plug-in's state, not in the form: the host may add them
// before func01 and read them after the form has closed. They are touched on the form's
// thread only, so the indexes answer as questions do.
int32_t DUSKWIZARD_CDECL dwAddFinishOption(const wchar_t* label, int32_t checked) {
  return RunFormQuestion([label, checked] {
    std::u16string text = dw::WideCStringText(label);
    std::u16string key = u"dwAddFinishOption:" + text + (checked != 0 ? u":1" : u":0");
    return FormQuestion{std::move(key), [text = std::move(text), on = checked != 0]() -> int32_t {
                          return dw::AddFinishOption(text, {}, on);
                        }};
  });
}

int32_t DUSKWIZARD_CDECL dwIsFinishOptionChecked(int32_t index) {
  return RunFormQuestion([index] {
    return FormQuestion{dw::QuestionKey(u"dwIsFinishOptionChecked", dw::DecimalText(index)),
                        [index]() -> int32_t { return dw::State().Finish.IsChecked(index); }};
  });
}

void DUSKWIZARD_CDECL dwSetRestartNeeded(int32_t needed) {
  RunFormChange(
      [needed]() -> FormCall { return [on = needed != 0] { dw::SetRestartNeeded(on); }; });
}

int32_t DUSKWIZARD_CDECL dwIsRestartChosen(void) {
  return RunFormQuestion([] {
    return FormQuestion{u"dwIsRestartChosen",
                        []() -> int32_t { return dw::State().Finish.RestartChosen() ? 1 : 0; }};
  });
}

}  // extern "C"
