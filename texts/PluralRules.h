// The plural categories of whole numbers, by the common locale data's rules for each
// built-in language.
#pragma once

#include <cstdint>
#include <string_view>

namespace dw {

enum class PluralCategory { Zero, One, Two, Few, Many, Other };

PluralCategory PluralCategoryOf(std::string_view languageCode, std::int64_t count);

// "zero", "one", "two", "few", "many", "other": the key suffixes of the language files.
std::string_view PluralCategoryName(PluralCategory category);

}  // namespace dw
