/*
 * Pairs each control's design name with its catalogue key, and with the uninstaller's key where
 * that differs, and writes the texts onto the form. KeyOf chooses the key for the face in use.
 * ApplyKeyedTexts looks up each control as a label, else as a button, sets its text with the
 * application name filled in when asked, shows or hides the controls the uninstaller leaves out,
 * and finally widens the credit column. KeyedTextsBegin and KeyedTextsEnd give other code the same
 * table.
 */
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

// The lower bound of the width set at the end of ApplyKeyedTexts.
constexpr float kCreditsWidth = 200;  // the credit lines' column as designed

// The figures (sizes, times, percentage), Next's caption and the switch states are written
// by their feature objects, which read their patterns from the catalogue themselves.
constexpr KeyedText kKeyedTexts[] = {
    {"Label2", "title.caption"},
    {"Label9", "stage.welcome", "uninstall.stage.confirmation"},
    {"Label10", "stage.information", kHiddenInUninstaller},
    {"Label15", "stage.configuration", kHiddenInUninstaller},
    {"Label16", "stage.installation", "uninstall.stage.uninstallation"},
    {"Label17", "stage.finalisation"},
    {"Button2", "button.back"},
    {"Label46", "credits.line1"},
    {"Label1", "credits.line2"},
    {"Label53", "welcome.title", "uninstall.confirmation.title"},
    {"Label56", "welcome.heading", "uninstall.confirmation.heading"},
    {"Label58", "welcome.intro", "uninstall.confirmation.intro"},
    {"Label11", "welcome.tip1", "uninstall.confirmation.tip1"},
    {"Label13", "welcome.tip2", "uninstall.confirmation.tip2"},
    {"Label12", "welcome.tip3", kHiddenInUninstaller},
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
    {"Label40", "installation.title", "uninstall.progress.title"},
    {"Label41", "installation.heading"},
    {"Label39", "installation.details", "uninstall.progress.details"},
    {"Label35", "installation.times", "uninstall.progress.times"},
    {"Label47", "finalisation.title", "uninstall.finalisation.title"},
    {"Label48", "finalisation.heading", "uninstall.finalisation.heading"},
    {"Label49", "finalisation.title", "uninstall.finalisation.title"},
    {"Label50", "finalisation.heading", "uninstall.finalisation.heading"},
    {"Label67", "success.result", "uninstall.success.result"},
    {"Label120", "success.heading", "uninstall.success.heading"},
    {"Label68", "success.intro", "uninstall.success.intro"},
    {"Label69", "success.tip1", kHiddenInUninstaller},
    {"Label70", "success.tip2", kHiddenInUninstaller},
    {"Label71", "success.tip3", kHiddenInUninstaller},
    {"Label51", "failure.result", "uninstall.failure.result"},
    {"Label52", "failure.heading", "uninstall.failure.heading"},
    {"Label57", "failure.intro", "uninstall.failure.intro"},
    {"Label59", "failure.tip1", "uninstall.failure.tip1"},
    {"Label60", "failure.tip2", "uninstall.failure.tip2"},
    {"Label61", "failure.tip3", kHiddenInUninstaller},
    {"Label125", "finish.restart.text", "uninstall.restart.text"},
    {"Label126", "finish.restart.now"},
    {"Label127", "finish.restart.later"},
};

}  // namespace

// The table as a range of pointers, so callers can walk it without seeing its definition.
const KeyedText* KeyedTextsBegin() {
  return std::begin(kKeyedTexts);
}

const KeyedText* KeyedTextsEnd() {
  return std::end(kKeyedTexts);
}

std::string_view KeyOf(const KeyedText& keyed, bool uninstaller) {
  // A single-key entry such as Label17's uses that key in both faces, as does every entry in the
  // installer.
  if (!uninstaller || keyed.uninstallerKey.empty()) return keyed.key;
  // The marker gives an empty key, which becomes the empty text below without asking the
  // catalogue.
  if (keyed.uninstallerKey == kHiddenInUninstaller) return {};
  return keyed.uninstallerKey;
}

void ApplyKeyedTexts(TWizardForm& form, const TextCatalogue& texts, bool replacePlaceholders,
                     const std::u16string& appName, bool uninstaller) {
  // Label47 and Label49, like Label48 and Label50, share their keys, so each pair is given the
  // same text.
  for (const KeyedText& keyed : kKeyedTexts) {
    const std::string_view key = KeyOf(keyed, uninstaller);
    std::u16string text = key.empty() ? std::u16string() : texts.Text(key);
    if (replacePlaceholders) text = ReplaceAppName(text, appName);
    // Each name is tried first as a label, then as a button; a name that is neither is passed
    // over.
    if (auto* label = form.Find<TLabel>(keyed.control)) {
      label->SetText(text);
      // A control one face leaves out: shown again by the other (the success page's tips
      // then follow the finish choices' room).
      if (keyed.uninstallerKey == kHiddenInUninstaller) label->SetVisible(!uninstaller);
    } else if (auto* button = form.Find<TButton>(keyed.control)) {
      button->SetText(text);
    }
  }
  // The credit lines' column is as designed, or as wide as a longer line needs: the bottom
  // bar has room up to the buttons.
  auto* credits = form.Find<TLayout>("Layout11");
  // Label46 and Label1 are the credits.line1 and credits.line2 entries of the table, whose texts
  // were set just above.
  auto* line1 = form.Find<TLabel>("Label46");
  auto* line2 = form.Find<TLabel>("Label1");
  // All three controls are needed; otherwise the column keeps its width.
  if (credits && line1 && line2) {
    // The widest of 200 and the two lines: widths of 180 and 240 give 240, and two lines under 200
    // keep 200.
    credits->SetWidth(std::max({kCreditsWidth, line1->TextWidth(), line2->TextWidth()}));
  }
}

}  // namespace dw
