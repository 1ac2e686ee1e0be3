// The keys of the form's texts: which language text each control of the layout shows.
#pragma once

#include <string>
#include <string_view>

namespace dw {

class TWizardForm;
class TextCatalogue;

struct KeyedText {
  const char* control;
  std::string_view key;
  // The uninstaller's text of the control: empty for the installer's, or
  // kHiddenInUninstaller for a control the uninstaller does not show.
  std::string_view uninstallerKey = {};
};

inline constexpr std::string_view kHiddenInUninstaller = "-";

// The key a control shows in the installer's or the uninstaller's face (empty: hidden).
std::string_view KeyOf(const KeyedText& keyed, bool uninstaller);

// The controls whose whole text is one key (labels and the Back button).
const KeyedText* KeyedTextsBegin();
const KeyedText* KeyedTextsEnd();

// Gives every keyed control its text from the catalogue, in the installer's face or the
// uninstaller's (which hides the controls it has no text for). Before the form's first
// showing the "<AppName>" placeholders stay for the show's placeholder pass; afterwards
// they are replaced at once with appName.
void ApplyKeyedTexts(TWizardForm& form, const TextCatalogue& texts, bool replacePlaceholders,
                     const std::u16string& appName, bool uninstaller);

}  // namespace dw
