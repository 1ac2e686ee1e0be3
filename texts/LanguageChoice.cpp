/*
 * Maps a Windows LANGID to one entry of a fixed table of built-in languages, English first.
 * ChooseLanguage tries the exact id, then a match on the primary language, and falls back to
 * English; Chinese is split by sublanguage before either search. The returned references always
 * point into the one static table, so callers can compare them by address.
 */
#include "texts/LanguageChoice.h"

#include <iterator>

namespace dw {

namespace {

constexpr BuiltInLanguage kLanguages[] = {
    {0x0409, "en"}, {0x0804, "zh-Hans"}, {0x0404, "zh-Hant"}, {0x0411, "ja"},
    {0x0412, "ko"}, {0x0401, "ar"},      {0x040D, "he"},      {0x041F, "tr"},
    {0x0419, "ru"}, {0x0422, "uk"},      {0x0415, "pl"},      {0x0407, "de"},
    {0x040C, "fr"}, {0x0C0A, "es"},      {0x0416, "pt-BR"},   {0x0410, "it"},
};

// The low ten bits of a LANGID hold the primary language, so an id such as 0x080A keeps 0x0A and
// finds the "es" entry in the second search.
constexpr std::uint16_t kPrimaryMask = 0x03FF;
constexpr std::uint16_t kChinese = 0x04;

const BuiltInLanguage& ByCode(std::string_view code) {
  for (const BuiltInLanguage& language : kLanguages) {
    if (language.code == code) return language;
  }
  // An unknown code yields English.
  return kLanguages[0];
}

// Chinese says its script through its sublanguage: Taiwan, Hong Kong, Macao and the neutral
// Traditional id write Traditional characters; China, Singapore and the rest Simplified.
const BuiltInLanguage& ChineseByScript(std::uint16_t langId) {
  switch (langId) {
    case 0x0404:
    case 0x0C04:
    case 0x1404:
    case 0x7C04:
      return ByCode("zh-Hant");
    default:
      return ByCode("zh-Hans");
  }
}

}  // namespace

const BuiltInLanguage* BuiltInLanguagesBegin() {
  return std::begin(kLanguages);
}

const BuiltInLanguage* BuiltInLanguagesEnd() {
  return std::end(kLanguages);
}

const BuiltInLanguage& EnglishLanguage() {
  return kLanguages[0];
}

const BuiltInLanguage& ChooseLanguage(std::int64_t langId) {
  // Zero, negatives and values past 16 bits cannot be LANGIDs, so the cast below never truncates.
  if (langId <= 0 || langId > 0xFFFF) return EnglishLanguage();
  const auto id = static_cast<std::uint16_t>(langId);
  const std::uint16_t primary = id & kPrimaryMask;
  if (primary == kChinese) return ChineseByScript(id);
  for (const BuiltInLanguage& language : kLanguages) {
    if (language.langId == id) return language;
  }
  for (const BuiltInLanguage& language : kLanguages) {
    if ((language.langId & kPrimaryMask) == primary) return language;
  }
  return EnglishLanguage();
}

}  // namespace dw
