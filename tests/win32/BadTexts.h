// Texts that cost a text engine the most per unit: what no font maps, marks piled on one
// letter, scripts changing at every character. Shared by the DirectWrite tests and the
// bench of bad text (bench/win32).
#pragma once

#include <cstddef>
#include <string>

namespace dw::bad_text {

struct Kind {
  const char* name;
  std::u16string (*make)(std::size_t units);
};

inline std::u16string Repeat(std::u16string_view piece, std::size_t units) {
  std::u16string text;
  text.reserve(units + piece.size());
  while (text.size() < units) text.append(piece);
  text.resize(units);
  return text;
}

inline std::u16string LoneHighSurrogates(std::size_t units) {
  return std::u16string(units, u'\xD800');
}
inline std::u16string LoneLowSurrogates(std::size_t units) {
  return std::u16string(units, u'\xDC00');
}
inline std::u16string MarksOnOneLetter(std::size_t units) {
  return u"a" + std::u16string(units - 1, u'\u0301');
}
// Arabic vowel signs: non-spacing marks outside the combining blocks.
inline std::u16string VowelSignsOnOneArabicLetter(std::size_t units) {
  return u"\u0628" + std::u16string(units - 1, u'\u064E');
}
inline std::u16string PrivateUse(std::size_t units) {
  std::u16string text(units, u'\uE000');
  for (std::size_t i = 0; i < units; ++i) text[i] = static_cast<char16_t>(0xE000 + i % 6400);
  return text;
}
// Every pair a different supplementary private-use character: nothing to remember.
inline std::u16string PrivateUsePairs(std::size_t units) {
  std::u16string text;
  text.reserve(units + 1);
  for (char32_t c = 0x100000; text.size() < units; ++c) {
    text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  }
  text.resize(units);
  return text;
}
inline std::u16string Noncharacters(std::size_t units) {
  return Repeat(u"\uFFFF\uFDD0\uFFFE\uFDEF", units);
}
inline std::u16string LatinAndIdeographs(std::size_t units) {
  std::u16string text(units, u'a');
  for (std::size_t i = 1; i < units; i += 2) text[i] = static_cast<char16_t>(0x4E00 + i % 20000);
  return text;
}
inline std::u16string EverythingMixed(std::size_t units) {
  return Repeat(u"a\u0301\u0302\xD800 \u4E00\u0628\u064E\uE123\U0010FFFD\uFFFF\u202E\u05D0\xDC00",
                units);
}

inline const Kind kKinds[] = {
    {"lone high surrogates", LoneHighSurrogates},
    {"lone low surrogates", LoneLowSurrogates},
    {"marks on one letter", MarksOnOneLetter},
    {"vowel signs on one Arabic letter", VowelSignsOnOneArabicLetter},
    {"private use", PrivateUse},
    {"private use pairs", PrivateUsePairs},
    {"noncharacters", Noncharacters},
    {"Latin and ideographs", LatinAndIdeographs},
    {"everything mixed", EverythingMixed},
};

}  // namespace dw::bad_text
