/*
 * Answers texts by key through three layers: author overrides, the chosen built-in language, then
 * English. Each language's file is parsed once into a static table shared by all catalogues; a
 * catalogue holds only a pointer to its language, its overrides and a revision counter that rises
 * on each change of what Text can answer. Format and Plural fetch a pattern through the same
 * layers and fill its {0} and {1} placeholders with FillPattern.
 */
#include "texts/TextCatalogue.h"

#include <mutex>
#include <optional>

#include "texts/LanguageFile.h"
#include "texts/LanguageFiles.h"
#include "texts/PluralRules.h"

namespace dw {

namespace {

// One slot per entry of the built-in language table; a language's slot is its position in that
// table.
constexpr std::size_t kLanguageCount = 16;

// Each file is read once, when its language is first asked for, and only read afterwards.
// Other threads look keys up too (a text key checked on the caller's thread while the form's
// thread reads the texts), so the first reading happens once, whoever asks first, and the
// others wait for it.
const TextTable& LanguageTable(const BuiltInLanguage& language) {
  static std::once_flag read[kLanguageCount];
  static std::optional<TextTable> tables[kLanguageCount];
  const auto at = static_cast<std::size_t>(&language - BuiltInLanguagesBegin());
  const std::size_t index = at < kLanguageCount ? at : 0;
  std::call_once(read[index], [&language, index] {
    tables[index] = ParseLanguageFile(BuiltInLanguageFile(language.code));
  });
  // The tables are not changed after their one reading, so the returned reference and pointers
  // into it stay valid for the rest of the program.
  return *tables[index];
}

const TextTable& EnglishTable() {
  return LanguageTable(EnglishLanguage());
}

const std::u16string* Lookup(const TextTable& table, std::string_view key) {
  auto found = table.find(key);
  return found == table.end() ? nullptr : &found->second;
}

std::string CategoryKey(std::string_view key, PluralCategory category) {
  std::string full(key);
  full += '.';
  full += PluralCategoryName(category);
  return full;
}

std::u16string Count(std::int64_t count) {
  const bool negative = count < 0;
  std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(count + 1)) + 1 : static_cast<std::uint64_t>(count);
  std::u16string digits;
  do {
    // Plain ASCII digits with no grouping; the do loop makes 0 print as "0".
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) digits.insert(digits.begin(), u'-');
  return digits;
}

}  // namespace

std::u16string FillPattern(std::u16string_view pattern, std::u16string_view first,
                           std::u16string_view second) {
  std::u16string result;
  result.reserve(pattern.size() + first.size() + second.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Only {0} and {1} are filled, each wherever it occurs; "{2}", or a "{" too near the end, is
    // copied as it is.
    if (pattern[i] == u'{' && i + 2 < pattern.size() && pattern[i + 2] == u'}' &&
        (pattern[i + 1] == u'0' || pattern[i + 1] == u'1')) {
      result += pattern[i + 1] == u'0' ? first : second;
      i += 2;
    } else {
      result += pattern[i];
    }
  }
  return result;
}

std::uint16_t TextCatalogue::Choose(std::int64_t langId) {
  const BuiltInLanguage& chosen = ChooseLanguage(langId);
  // ChooseLanguage returns references into one table, so comparing addresses tells whether the
  // language changed; choosing the same one again leaves the revision alone.
  if (&chosen != language_) {
    language_ = &chosen;
    ++revision_;
  }
  return language_->langId;
}

bool TextCatalogue::RightToLeft() const {
  return Text("language.direction") == u"rtl";
}

bool TextCatalogue::FindInLanguage(std::string_view key, std::u16string& text) const {
  if (auto found = overrides_.find(key); found != overrides_.end()) {
    text = found->second;
    return true;
  }
  if (const std::u16string* own = Lookup(LanguageTable(*language_), key)) {
    text = *own;
    return true;
  }
  return false;
}

std::u16string TextCatalogue::Text(std::string_view key) const {
  std::u16string text;
  if (FindInLanguage(key, text)) return text;
  if (const std::u16string* english = Lookup(EnglishTable(), key)) return *english;
  return {};
}

bool TextCatalogue::IsKnown(std::string_view key) {
  if (Lookup(EnglishTable(), key) != nullptr) return true;
  // Every plural form of a counted text, also those English has no use for. A counted text
  // has English's own forms, one and other: "destination.other" alone is a plain key.
  const std::size_t dot = key.rfind('.');
  // A key such as "files.few" is known when English has both "files.one" and "files.other"; one
  // and other themselves must be English keys.
  if (dot == std::string_view::npos) return false;
  const std::string_view category = key.substr(dot + 1);
  const std::string_view stem = key.substr(0, dot);
  for (PluralCategory c :
       {PluralCategory::Zero, PluralCategory::Two, PluralCategory::Few, PluralCategory::Many}) {
    if (category == PluralCategoryName(c)) {
      return Lookup(EnglishTable(), CategoryKey(stem, PluralCategory::One)) != nullptr &&
             Lookup(EnglishTable(), CategoryKey(stem, PluralCategory::Other)) != nullptr;
    }
  }
  return false;
}

bool TextCatalogue::SetAuthorText(std::string_view key, const std::u16string* text) {
  if (!IsKnown(key)) return false;
  const auto found = overrides_.find(key);
  if (text) {
    // Setting the same text again or removing an absent one succeeds without raising the revision.
    if (found != overrides_.end() && found->second == *text) return true;
    overrides_[std::string(key)] = *text;
  } else {
    if (found == overrides_.end()) return true;
    overrides_.erase(found);
  }
  ++revision_;
  return true;
}

std::u16string TextCatalogue::Format(std::string_view key, std::u16string_view first,
                                     std::u16string_view second) const {
  return FillPattern(Text(key), first, second);
}

std::u16string TextCatalogue::Plural(std::string_view key, std::int64_t count) const {
  std::u16string pattern;
  const PluralCategory category = PluralCategoryOf(language_->code, count);
  // For "ru" and 3 the category is Few: "key.few" is tried, then "key.other", then English's
  // "key.other" through Text, since English gives Other for 3.
  if (!FindInLanguage(CategoryKey(key, category), pattern) &&
      !FindInLanguage(CategoryKey(key, PluralCategory::Other), pattern)) {
    // Neither the language nor the author has the word: English, by English's rule.
    const PluralCategory english = PluralCategoryOf(EnglishLanguage().code, count);
    pattern = Text(CategoryKey(key, english));
  }
  return FillPattern(pattern, Count(count));
}

std::u16string TextCatalogue::LocalNumber(std::u16string number) const {
  const std::u16string sign = Text("number.decimal");
  if (sign == u".") return number;
  const std::size_t point = number.find(u'.');
  // Only the first '.' is replaced, which is enough for a number with one decimal point.
  if (point != std::u16string::npos) number.replace(point, 1, sign);
  return number;
}

}  // namespace dw
