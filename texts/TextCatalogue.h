// The form's texts by key: the author's texts over the chosen language over English, with
// the language's plural forms and number signs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "texts/LanguageChoice.h"

namespace dw {

class TextCatalogue {
 public:
  // Chooses the built-in language for a LANGID (texts/LanguageChoice.h) and answers the
  // LANGID now in use.
  std::uint16_t Choose(std::int64_t langId);
  std::uint16_t LanguageId() const { return language_->langId; }
  std::string_view LanguageCode() const { return language_->code; }
  bool RightToLeft() const;

  // True until a language other than English is chosen or an author's text is set: the
  // form then keeps its design texts untouched.
  bool Pristine() const { return language_ == &EnglishLanguage() && overrides_.empty(); }
  // Counts every change of what Text can answer.
  std::uint64_t Revision() const { return revision_; }

  // The author's text, else the language's, else English; empty for an unknown key.
  std::u16string Text(std::string_view key) const;
  // Keys are those of the English file, and every plural form of its counted texts.
  static bool IsKnown(std::string_view key);
  // Sets (text non-null) or removes (null) the author's text of a known key, in every
  // language. False for an unknown key, which changes nothing.
  bool SetAuthorText(std::string_view key, const std::u16string* text);
  // Whether the author has given a text of their own for the key.
  bool HasAuthorText(std::string_view key) const {
    return overrides_.find(key) != overrides_.end();
  }

  // Text(key) with "{0}" and "{1}" filled in.
  std::u16string Format(std::string_view key, std::u16string_view first,
                        std::u16string_view second = {}) const;
  // The plural form of key + "." + category for count, "{0}" filled with the count.
  std::u16string Plural(std::string_view key, std::int64_t count) const;
  // A number written with "." as decimal point, in the language's decimal sign.
  std::u16string LocalNumber(std::u16string number) const;

 private:
  // Text(key) if the author or the language has it.
  bool FindInLanguage(std::string_view key, std::u16string& text) const;

  const BuiltInLanguage* language_ = &EnglishLanguage();
  std::map<std::string, std::u16string, std::less<>> overrides_;
  std::uint64_t revision_ = 0;
};

// Fills "{0}" and "{1}" of a pattern.
std::u16string FillPattern(std::u16string_view pattern, std::u16string_view first,
                           std::u16string_view second = {});

}  // namespace dw
