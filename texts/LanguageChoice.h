// Which built-in language a Windows LANGID gets.
#pragma once

#include <cstdint>
#include <string_view>

namespace dw {

struct BuiltInLanguage {
  std::uint16_t langId;   // the LANGID the language answers with
  std::string_view code;  // its file's name without ".txt"
};

// English first.
const BuiltInLanguage* BuiltInLanguagesBegin();
const BuiltInLanguage* BuiltInLanguagesEnd();
const BuiltInLanguage& EnglishLanguage();

// The exact LANGID, then its primary language (Chinese by script: Hong Kong, Macao and
// Taiwan are Traditional), else English. Anything outside 1..0xFFFF is English.
const BuiltInLanguage& ChooseLanguage(std::int64_t langId);

}  // namespace dw
