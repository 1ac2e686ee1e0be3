/*
 * Builds the FormCalls that change the language or an author's text. The language wanted is
 * resolved on the calling thread when the call is built, not when it runs. Each call notes the
 * catalogue's revision, makes the change, and gives an existing form new texts only if the
 * revision moved.
 */
#include "plugin/TextChanges.h"

#include <utility>

#include "form/WizardForm.h"
#include "platform/Platform.h"
#include "plugin/PluginState.h"
#include "texts/LanguageChoice.h"
#include "texts/TextCatalogue.h"

namespace dw {

namespace {

std::int64_t WantedLanguage(std::int64_t langId) {
  // A nonzero id is taken as given; 0 asks the platform for the user's interface language, and
  // without a platform it stays 0.
  if (langId != 0) return langId;
  SystemApi* api = CurrentPlatform().api;
  return api != nullptr ? api->GetUserDefaultUILanguage() : 0;
}

// A shown or hidden form takes the catalogue's texts at once when they changed.
void ApplyChangedTexts(std::uint64_t revisionBefore) {
  if (State().Texts.Revision() == revisionBefore) return;
  if (TWizardForm* form = State().WizardForm.get()) form->ApplyTexts();
}

}  // namespace

std::int32_t LanguageInUseFor(std::int64_t langId) {
  return ChooseLanguage(WantedLanguage(langId)).langId;
}

FormCall LanguageChange(std::int64_t langId) {
  return [wanted = WantedLanguage(langId)] {
    TextCatalogue& texts = State().Texts;
    const std::uint64_t before = texts.Revision();
    texts.Choose(wanted);
    ApplyChangedTexts(before);
  };
}

FormCall AuthorTextChange(std::string key, std::optional<std::u16string> text) {
  return [key = std::move(key), text = std::move(text)] {
    TextCatalogue& texts = State().Texts;
    const std::uint64_t before = texts.Revision();
    // nullopt becomes a null pointer, which gives back the built-in text.
    texts.SetAuthorText(key, text ? &*text : nullptr);
    ApplyChangedTexts(before);
  };
}

}  // namespace dw
