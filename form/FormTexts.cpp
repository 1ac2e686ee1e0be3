#include "form/FormTexts.h"

#include <algorithm>
#include <iterator>

#include "form/Texts.h"
#include "form/WizardForm.h"
#include "texts/TextCatalogue.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Shapes.h"

namespace dw {

namespace {

constexpr float kCreditsWidth = 200;  // the credit lines' column as designed

// The figures (sizes, times, percentage), Next's caption and the switch states are written
// by their feature objects, which read their patterns from the catalogue themselves.
constexpr KeyedText kKeyedTexts[] = {
    {"Label2", "title.caption"},
    {"Label9", "stage.welcome"},
    {"Label10", "stage.information"},
    {"Label15", "stage.configuration"},
    {"Label16", "stage.installation"},
    {"Label17", "stage.finalisation"},
    {"Button2", "button.back"},
    {"Label46", "credits.line1"},
    {"Label1", "credits.line2"},
    {"Label53", "welcome.title"},
    {"Label56", "welcome.heading"},
    {"Label58", "welcome.intro"},
    {"Label11", "welcome.tip1"},
    {"Label13", "welcome.tip2"},
    {"Label12", "welcome.tip3"},
    {"Label18", "information.title"},
    {"Label14", "information.heading1"},
    {"Label26", "information.more"},
    {"Label34", "information.heading2"},
    {"Label36", "information.note"},
    {"Label25", "terms.title"},
    {"Label45", "terms.text"},
    {"AcceptLabel", "terms.accept"},
    {"Label74", "destination.title"},
    {"Label75", "destination.heading"},
    {"Label29", "destination.drive"},
    {"Label86", "destination.other"},
    {"Label19", "shortcut.desktop"},
    {"Label20", "shortcut.desktop.text"},
    {"Label22", "shortcut.startmenu"},
    {"Label23", "shortcut.startmenu.text"},
    {"Label40", "installation.title"},
    {"Label41", "installation.heading"},
    {"Label39", "installation.details"},
    {"Label35", "installation.times"},
    {"Label47", "finalisation.title"},
    {"Label48", "finalisation.heading"},
    {"Label49", "finalisation.title"},
    {"Label50", "finalisation.heading"},
    {"Label67", "success.result"},
    {"Label120", "success.heading"},
    {"Label68", "success.intro"},
    {"Label69", "success.tip1"},
    {"Label70", "success.tip2"},
    {"Label71", "success.tip3"},
    {"Label51", "failure.result"},
    {"Label52", "failure.heading"},
    {"Label57", "failure.intro"},
    {"Label59", "failure.tip1"},
    {"Label60", "failure.tip2"},
    {"Label61", "failure.tip3"},
    {"Label125", "finish.restart.text"},
    {"Label126", "finish.restart.now"},
    {"Label127", "finish.restart.later"},
};

}  // namespace

const KeyedText* KeyedTextsBegin() {
  return std::begin(kKeyedTexts);
}

const KeyedText* KeyedTextsEnd() {
  return std::end(kKeyedTexts);
}

void ApplyKeyedTexts(TWizardForm& form, const TextCatalogue& texts, bool replacePlaceholders,
                     const std::u16string& appName) {
  for (const KeyedText& keyed : kKeyedTexts) {
    std::u16string text = texts.Text(keyed.key);
    if (replacePlaceholders) text = ReplaceAppName(text, appName);
    if (auto* label = form.Find<TLabel>(keyed.control)) {
      label->SetText(text);
    } else if (auto* button = form.Find<TButton>(keyed.control)) {
      button->SetText(text);
    }
  }
  // The credit lines' column is as designed, or as wide as a longer line needs: the bottom
  // bar has room up to the buttons.
  auto* credits = form.Find<TLayout>("Layout11");
  auto* line1 = form.Find<TLabel>("Label46");
  auto* line2 = form.Find<TLabel>("Label1");
  if (credits && line1 && line2) {
    credits->SetWidth(std::max({kCreditsWidth, line1->TextWidth(), line2->TextWidth()}));
  }
}

}  // namespace dw
