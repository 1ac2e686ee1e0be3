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
};

// The controls whose whole text is one key (labels and the Back button).
const KeyedText* KeyedTextsBegin();
const KeyedText* KeyedTextsEnd();

// Gives every keyed control its text from the catalogue. Before the form's first showing
// the "<AppName>" placeholders stay for the show's placeholder pass; afterwards they are
// replaced at once with appName.
void ApplyKeyedTexts(TWizardForm& form, const TextCatalogue& texts, bool replacePlaceholders,
                     const std::u16string& appName);

}  // namespace dw
