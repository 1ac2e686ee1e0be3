/*
 * Carries the NSIS commands' requests to the wizard form held in the plug-in's shared state.
 * Creating the form runs through Run on the caller's thread. Every other change is wrapped as a
 * FormCall and sent through Change. Every question is a FormQuestion, a text paired with a
 * function that returns an integer, and is sent through Ask. Each entry point returns false when
 * that machinery refuses the call. Refusals made here (an unknown text or style key) leave their
 * message with SetPendingErrorMessage for the caller to fetch. Many changes and questions check at
 * run time that the form exists, and do nothing or answer 0 when it does not.
 */
#include "nsis/EntryPoints.h"

#include <string>
#include <utility>

#include "components/ComponentPath.h"
#include "components/ComponentTree.h"
#include "destination/DestinationPage.h"
#include "finish/FinishPage.h"
#include "form/PageFlow.h"
#include "form/TermsAcceptance.h"
#include "form/Texts.h"
#include "form/WizardForm.h"
#include "plugin/Arguments.h"
#include "plugin/Embedding.h"
#include "plugin/ExportGuard.h"
#include "plugin/FormCreation.h"
#include "plugin/PluginState.h"
#include "plugin/StyleChanges.h"
#include "plugin/TextChanges.h"
#include "progress/ProgressDisplay.h"
#include "slideshow/Slideshow.h"
#include "texts/TextCatalogue.h"
#include "uninstall/UninstallFace.h"

namespace dw::nsis {

namespace {

// Runs work on the calling thread, as func01 does.
template <class Work>
bool Run(Work& work) {
  // The captureless lambda converts to a plain function pointer, and the work's address travels as
  // its context. FailedToRun reports failure, so its result is negated.
  return !FailedToRun([](void* context) { (*static_cast<Work*>(context))(); }, &work);
}

// A change goes the way of the C exports' changes: at once on the form's thread (after
// what other threads queued before it), queued in call order from any other thread.
bool Change(FormCall call) {
  // The callback moves the FormCall out of this local through the context, so the local must not
  // be used after the call.
  return !FailedToChangeForm(
      [](void* context) -> FormCall { return std::move(*static_cast<FormCall*>(context)); }, &call);
}

// A question goes the way of func10's and func11's.
bool Ask(FormQuestion question, std::int32_t& answer) {
  // The question is moved out through the context in the same way as Change's call, and answer is
  // handed on to FailedToAskForm.
  return !FailedToAskForm(
      [](void* context) -> FormQuestion { return std::move(*static_cast<FormQuestion*>(context)); },
      &question, answer);
}

// Null while no form exists. Every form check below goes through it.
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
  return Change([] { dw::CloseForm(); });
}

bool ShowForm() {
  return Change([] {
    if (Form() != nullptr) PlaceAndShow();
  });
}

bool InstallReached() {
  return Change([] { State().InstallReady = 1; });
}

bool ShowOutcome(bool succeeded) {
  return Change([succeeded] {
    if (TWizardForm* form = Form()) form->Flow().ShowOutcome(succeeded);
  });
}

bool BecomeUninstaller(const std::u16string& folder) {
  return Change([folder] { dw::BecomeUninstaller(folder); });
}

bool SetNameAndSpace(const std::u16string& name, const std::u16string& requiredMegabytes) {
  return Change([name, requiredMegabytes] {
    PluginState& state = State();
    state.AppName = name;
    state.RequiredSpaceText = requiredMegabytes;
  });
}

bool AddComponent(const std::u16string& path, std::int32_t itemValue, std::int32_t group,
                  bool unlisted) {
  return Change([path, itemValue, group, unlisted] {
    TWizardForm* form = Form();
    // Components are added only when the plug-in state has ComponentPaths set. Otherwise the
    // request is dropped and the change still reports success.
    if (form == nullptr || !State().ComponentPaths) return;
    form->Components().Add(path, itemValue, group, unlisted);
  });
}

bool IsComponentSelected(const std::u16string& pathOrIndex, bool& selected) {
  std::int32_t answer = 0;
  const bool ok = Ask({u"nsis.IsComponentSelected:" + pathOrIndex,
                       [pathOrIndex]() -> std::int32_t {
                         TWizardForm* form = Form();
                         if (form == nullptr || !State().ComponentPaths) return 0;
                         return form->Components().IsSelected(pathOrIndex) ? 1 : 0;
                       }},
                      answer);
  // A refused question reads as not selected, whatever answer holds.
  selected = ok && answer != 0;
  return ok;
}

bool ShortcutSwitch(bool desktop, bool& on) {
  std::int32_t answer = 0;
  const bool ok =
      Ask({desktop ? u"nsis.IsShortcutSelected:desktop" : u"nsis.IsShortcutSelected:other",
           [desktop]() -> std::int32_t {
             TWizardForm* form = Form();
             return form != nullptr && form->Destination().ShortcutSwitch(desktop) ? 1 : 0;
           }},
          answer);
  on = ok && answer != 0;
  return ok;
}

bool TermsAccepted(bool& accepted) {
  std::int32_t answer = 0;
  const bool ok = Ask({u"nsis.IsTermsAccepted",
                       []() -> std::int32_t {
                         TWizardForm* form = Form();
                         return form != nullptr && form->Terms().Accepted() ? 1 : 0;
                       }},
                      answer);
  accepted = ok && answer != 0;
  return ok;
}

bool AddSlide(const std::vector<std::uint8_t>& bytes) {
  return Change([bytes] {
    if (TWizardForm* form = Form()) {
      form->Slides().AddFromBytes(bytes.empty() ? nullptr : bytes.data(),
                                  static_cast<std::int32_t>(bytes.size()));
    }
  });
}

bool AddCredit(int list, const std::u16string& name) {
  return Change([list, name] {
    if (TWizardForm* form = Form()) form->Credits().AddLine(list, name);
  });
}

bool SetHostNextButton(WindowHandle button) {
  return Change([button] { State().HostNextButtonWnd = button; });
}

bool HostNextChanged() {
  return Change([] {
    if (TWizardForm* form = Form()) form->Destination().HostNextChanged();
  });
}

bool SetDirectory(const std::u16string& directory) {
  return Change([directory] {
    if (TWizardForm* form = Form()) form->Destination().SetDirectory(directory);
  });
}

bool SetProgress(const std::u16string& line1, const std::u16string& line2, std::int32_t done,
                 std::int32_t total) {
  return Change([line1, line2, done, total] {
    if (TWizardForm* form = Form()) form->Progress().Report(line1, line2, done, total);
  });
}

bool SetText(const std::u16string& key, const std::u16string& text) {
  std::string name;
  for (char16_t c : key) name.push_back(c > 0 && c < 0x80 ? static_cast<char>(c) : '\x7f');
  if (!TextCatalogue::IsKnown(name)) {
    SetPendingErrorMessage(u"There is no text with the key \"" + key + u"\".");
    return false;
  }
  return Change(AuthorTextChange(std::move(name), text));
}

// NSIS's own right-to-left flag is not needed: the language's texts say their direction.
bool SetLanguage(std::int32_t languageId, bool /*rightToLeft*/) {
  return Change(LanguageChange(languageId));
}

bool SetTermsText(const std::u16string& text) {
  // The licence is the author's text for the key terms.text. It takes the same path as SetText,
  // without the key check.
  return Change(AuthorTextChange("terms.text", text));
}

bool SetStyle(const std::u16string& key, const std::u16string& value) {
  StyleDecision decision = DecideStyle(key, value);
  // DecideStyle answers 0 for an unknown key, below 0 with a refusal message for a refused value,
  // and above 0 with the change to make.
  if (decision.answer == 0) {
    SetPendingErrorMessage(u"There is no style with the key \"" + key + u"\".");
    return false;
  }
  if (decision.answer < 0) {
    SetPendingErrorMessage(decision.refusal);
    return false;
  }
  return Change(std::move(decision.change));
}

bool AddFinishOption(const std::u16string& label, const std::string& key, bool checked,
                     std::int32_t& index) {
  // The key's characters are widened one by one. With key "finish.run", an empty label and checked
  // true, the text is "nsis.AddFinishOption:finish.run::1".
  const std::u16string question = u"nsis.AddFinishOption:" +
                                  std::u16string(key.begin(), key.end()) + u":" + label +
                                  (checked ? u":1" : u":0");
  // -1 is preset so that a refused question leaves the index that means no option.
  index = -1;
  return Ask({question,
              [label, key, checked]() -> std::int32_t {
                return dw::AddFinishOption(label, key, checked);
              }},
             index);
}

bool IsFinishOptionChecked(std::int32_t index, std::int32_t& answer) {
  const std::u16string question = u"nsis.IsFinishOptionChecked:" + DecimalText(index);
  answer = -1;
  // There is no form check: the finish options are read from the plug-in state, not from the form.
  return Ask({question, [index]() -> std::int32_t { return State().Finish.IsChecked(index); }},
             answer);
}

bool SetRestartNeeded(bool needed) {
  return Change([needed] { dw::SetRestartNeeded(needed); });
}

bool IsRestartChosen(bool& chosen) {
  std::int32_t answer = 0;
  const bool ok = Ask(
      {u"nsis.IsRestartChosen", []() -> std::int32_t { return State().Finish.RestartChosen(); }},
      answer);
  // Only an answer of exactly 1 counts as chosen.
  chosen = ok && answer == 1;
  return ok;
}

}  // namespace dw::nsis
