/*
 * Gives the plural category of a count for a built-in language code by looking the code up in a
 * table of rule functions. Unknown codes use the plain one/other rule, and negative counts are
 * always Other. PluralCategoryName turns a category into the suffix used by language-file keys.
 */
#include "texts/PluralRules.h"

namespace dw {

namespace {

using Rule = PluralCategory (*)(std::uint64_t n);

PluralCategory NoPlural(std::uint64_t) {
  return PluralCategory::Other;
}

PluralCategory OneIsSingular(std::uint64_t n) {
  return n == 1 ? PluralCategory::One : PluralCategory::Other;
}

// French, Spanish, Italian, Portuguese: whole millions take the "many" form ("de").
PluralCategory MillionsAreMany(std::uint64_t n) {
  // Zero is excluded, so 0 is Other here; French and Portuguese still make 0 One through their own
  // n <= 1 test.
  return n != 0 && n % 1'000'000 == 0 ? PluralCategory::Many : PluralCategory::Other;
}

PluralCategory French(std::uint64_t n) {
  return n <= 1 ? PluralCategory::One : MillionsAreMany(n);
}

PluralCategory Portuguese(std::uint64_t n) {
  return n <= 1 ? PluralCategory::One : MillionsAreMany(n);
}

PluralCategory SpanishOrItalian(std::uint64_t n) {
  return n == 1 ? PluralCategory::One : MillionsAreMany(n);
}

bool EndsInFewDigit(std::uint64_t n) {
  // Last digit 2 to 4, except when the last two digits are 12 to 14: 22 and 104 qualify, 12 and
  // 113 do not.
  return n % 10 >= 2 && n % 10 <= 4 && !(n % 100 >= 12 && n % 100 <= 14);
}

PluralCategory EastSlavic(std::uint64_t n) {
  // 21 and 101 are One and 11 is Many; 5 and 12 also fall through to Many.
  if (n % 10 == 1 && n % 100 != 11) return PluralCategory::One;
  if (EndsInFewDigit(n)) return PluralCategory::Few;
  return PluralCategory::Many;
}

PluralCategory Polish(std::uint64_t n) {
  // Only 1 itself is One, so 21 is Many where EastSlavic makes it One.
  if (n == 1) return PluralCategory::One;
  if (EndsInFewDigit(n)) return PluralCategory::Few;
  return PluralCategory::Many;
}

PluralCategory Arabic(std::uint64_t n) {
  if (n == 0) return PluralCategory::Zero;
  if (n == 1) return PluralCategory::One;
  if (n == 2) return PluralCategory::Two;
  if (n % 100 >= 3 && n % 100 <= 10) return PluralCategory::Few;
  // Left here are counts above 2 whose n % 100 is 0, 1 or 2, e.g. 100, 101 or 102, which are
  // Other.
  if (n % 100 >= 11) return PluralCategory::Many;
  return PluralCategory::Other;
}

PluralCategory Hebrew(std::uint64_t n) {
  if (n == 1) return PluralCategory::One;
  if (n == 2) return PluralCategory::Two;
  return PluralCategory::Other;
}

struct LanguageRule {
  std::string_view code;
  Rule rule;
};

constexpr LanguageRule kRules[] = {
    {"en", OneIsSingular}, {"de", OneIsSingular},    {"tr", OneIsSingular},    {"fr", French},
    {"pt-BR", Portuguese}, {"es", SpanishOrItalian}, {"it", SpanishOrItalian}, {"ru", EastSlavic},
    {"uk", EastSlavic},    {"pl", Polish},           {"ar", Arabic},           {"he", Hebrew},
    {"zh-Hans", NoPlural}, {"zh-Hant", NoPlural},    {"ja", NoPlural},         {"ko", NoPlural},
};

}  // namespace

PluralCategory PluralCategoryOf(std::string_view languageCode, std::int64_t count) {
  // The rules are for counts of things; a negative figure takes the general form.
  if (count < 0) return PluralCategory::Other;
  const auto n = static_cast<std::uint64_t>(count);
  for (const LanguageRule& entry : kRules) {
    if (entry.code == languageCode) return entry.rule(n);
  }
  return OneIsSingular(n);
}

std::string_view PluralCategoryName(PluralCategory category) {
  switch (category) {
    case PluralCategory::Zero:
      return "zero";
    case PluralCategory::One:
      return "one";
    case PluralCategory::Two:
      return "two";
    case PluralCategory::Few:
      return "few";
    case PluralCategory::Many:
      return "many";
    case PluralCategory::Other:
      // Other, and any value outside the enumerators, ends up at the final return.
      break;
  }
  return "other";
}

}  // namespace dw
