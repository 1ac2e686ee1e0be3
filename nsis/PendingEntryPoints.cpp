// Stand-ins for entry points that other branches are adding to the plug-in: dwSetDirectory,
// dwSetProgress, dwSetText, dwSetLanguage and the terms page's text. They do the least that
// the NSIS commands need, through the same feature objects; the real ones replace this file.

#include <string>

#include "destination/DestinationPage.h"
#include "form/WizardForm.h"
#include "nsis/EntryPoints.h"
#include "plugin/ExportGuard.h"
#include "plugin/PluginError.h"
#include "plugin/PluginState.h"
#include "progress/ProgressDisplay.h"
#include "toolkit/Label.h"

namespace dw::nsis {

namespace {

template <class Work>
bool Run(Work& work) {
  return !FailedToRunOnFormThread([](void* context) { (*static_cast<Work*>(context))(); }, &work);
}

struct ChosenLanguage {
  std::int32_t id = 0;
  bool rightToLeft = false;
} chosen_language;

TWizardForm* Form() {
  return State().WizardForm.get();
}

// A key names one of the form's labels until the form's texts have keys of their own.
TLabel& LabelForKey(TWizardForm& form, const std::u16string& key) {
  std::string name;
  for (char16_t c : key) name.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  TLabel* label = form.Find<TLabel>(name);
  if (label == nullptr) throw PluginError{u"There is no text with the key \"" + key + u"\"."};
  return *label;
}

}  // namespace

bool SetDirectory(const std::u16string& directory) {
  auto work = [&] {
    if (TWizardForm* form = Form()) form->Destination().SetDirectory(directory);
  };
  return Run(work);
}

bool SetProgress(const std::u16string& line1, const std::u16string& line2, std::int32_t done,
                 std::int32_t total) {
  auto work = [&] {
    if (TWizardForm* form = Form()) form->Progress().Report(line1, line2, done, total);
  };
  return Run(work);
}

bool SetText(const std::u16string& key, const std::u16string& text) {
  auto work = [&] {
    if (TWizardForm* form = Form()) LabelForKey(*form, key).SetText(text);
  };
  return Run(work);
}

bool SetLanguage(std::int32_t languageId, bool rightToLeft) {
  auto work = [&] {
    // Kept for the form's languages; the form shows its built-in texts until then.
    chosen_language = {languageId, rightToLeft};
  };
  return Run(work);
}

bool SetTermsText(const std::u16string& text) {
  auto work = [&] {
    if (TWizardForm* form = Form()) LabelForKey(*form, u"Label45").SetText(text);
  };
  return Run(work);
}

}  // namespace dw::nsis
