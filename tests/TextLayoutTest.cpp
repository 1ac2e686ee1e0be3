/*
 * Tests line breaking and UTF-16 decoding. BreakLines takes a text, a box width, a wrap flag and a
 * measuring function, and returns lines as index ranges with their widths; the tests turn those
 * ranges back into substrings and compare them with a table of cases. One test feeds widths that
 * do not add up exactly in floating point, and another checks how DecodeUtf16 handles surrogates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/render/TextLayout.h"
#include "toolkit/render/Utf16.h"

namespace dw {
namespace {

// Every character is 10 wide.
float TenPerCharacter(std::u32string_view text) {
  // With a fixed width, a line of n characters is 10n wide, so each case's width reads as a
  // character count: width 69 holds six characters, so the seven of "one two" must wrap.
  return 10.0f * static_cast<float>(text.size());
}

// Each line's reported width must be exactly ten per character in its [begin, end) range, so
// spaces dropped at a break must lie outside that range.
std::vector<std::u32string> Lines(const std::u32string& text, float width, bool wrap) {
  std::vector<std::u32string> out;
  for (const TextLine& line : BreakLines(text, width, wrap, TenPerCharacter)) {
    out.push_back(text.substr(line.begin, line.end - line.begin));
    EXPECT_FLOAT_EQ(line.width, 10.0f * static_cast<float>(line.end - line.begin));
  }
  return out;
}

struct BreakCase {
  const char* name;
  std::u32string text;
  float width;
  bool wrap;
  std::vector<std::u32string> lines;
};

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, GivesTheExpectedLines) {
  const BreakCase& c = GetParam();
  EXPECT_EQ(Lines(c.text, c.width, c.wrap), c.lines) << c.name;
}

// The case's name as a test name: letters and digits, words joined by underscores.
std::string CaseName(const ::testing::TestParamInfo<BreakCase>& info) {
  // gtest test names allow only letters, digits and underscores, so every other character becomes
  // an underscore: "wraps at the space" becomes "wraps_at_the_space".
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c) {
    const bool alnum =
        (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
    name += alnum ? *c : '_';
  }
  return name;
}

// In "greedy" at width 60, "a bb" is 40 wide; adding " ccc" would make it 80, so the line breaks
// there, and "ccc dd" fills exactly 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    ::testing::Values(
        BreakCase{"empty", U"", 100, true, {}},
        BreakCase{"fits", U"one two", 70, true, {U"one two"}},
        BreakCase{"wraps at the space", U"one two", 69, true, {U"one", U"two"}},
        BreakCase{"no wrap keeps one line", U"one two three", 30, false, {U"one two three"}},
        BreakCase{"spaces at a break are dropped", U"aa   bb", 40, true, {U"aa", U"bb"}},
        BreakCase{"greedy", U"a bb ccc dd e", 60, true, {U"a bb", U"ccc dd", U"e"}},
        BreakCase{"long word broken", U"abcdefgh", 30, true, {U"abc", U"def", U"gh"}},
        BreakCase{"long word after a short one", U"ab cdefgh", 40, true, {U"ab", U"cdef", U"gh"}},
        BreakCase{"narrower than a character", U"abc", 5, true, {U"a", U"b", U"c"}},
        BreakCase{"line feeds", U"a\nb\r\nc\rd", 100, false, {U"a", U"b", U"c", U"d"}},
        BreakCase{"line feeds while wrapping", U"ab cd\nef", 30, true, {U"ab", U"cd", U"ef"}},
        BreakCase{"empty lines kept", U"a\n\nb\n", 100, true, {U"a", U"", U"b", U""}},
        BreakCase{"leading spaces kept", U"  ab", 100, true, {U"  ab"}},
        BreakCase{"trailing spaces not counted", U"ab   ", 20, true, {U"ab"}},
        BreakCase{"between ideographs", U"一二三四五", 30, true, {U"一二三", U"四五"}},
        BreakCase{
            "ideographs fill a line after a word", U"ab 一二三", 50, true, {U"ab 一二", U"三"}},
        BreakCase{"closing punctuation stays with its ideograph",
                  U"一二三。四",
                  30,
                  true,
                  {U"一二", U"三。四"}},
        BreakCase{"two closing marks together", U"一二」。三", 30, true, {U"一", U"二」。", U"三"}},
        BreakCase{"a word before an ideograph", U"abc一", 30, true, {U"abc", U"一"}}),
    CaseName);

TEST(TextLayoutTest, ATextMeasuredAsWideAsItsBoxDoesNotWrapFromRounding) {
  // Widths that do not add up exactly in floating point.
  const MeasureText measure = [](std::u32string_view text) {
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) width += 0.1f;
    return width;
  };
  const std::u32string text = U"abc defg hij";
  const float exact = measure(text);
  // The box is a hair narrower than the summed measure, yet one line is expected, so a shortfall
  // that small must not force a wrap; two characters less (0.2) must still wrap.
  EXPECT_EQ(BreakLines(text, exact * (1 - 1e-6f), true, measure).size(), 1u);
  EXPECT_EQ(BreakLines(text, exact - 0.2f, true, measure).size(), 2u);
}

TEST(Utf16Test, DecodesSurrogatePairsAndReplacesLoneSurrogates) {
  EXPECT_EQ(DecodeUtf16(u"a\u00e9\u25cf"), U"a\u00e9\u25cf");
  EXPECT_EQ(DecodeUtf16(u"\U0001F600x"), U"\U0001F600x");
  const std::u16string lone = {u'a', static_cast<char16_t>(0xD83D), u'b',
                               static_cast<char16_t>(0xDE00)};
  // A high surrogate followed by 'b', and a low surrogate with no high one before it, each decode
  // to U+FFFD.
  EXPECT_EQ(DecodeUtf16(lone), U"a\uFFFDb\uFFFD");
  EXPECT_EQ(DecodeUtf16(u""), U"");
}

}  // namespace
}  // namespace dw
