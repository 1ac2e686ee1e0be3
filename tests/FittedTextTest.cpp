// A text cut to its box ends with an ellipsis; one that fits stays whole.
#include <gtest/gtest.h>

#include "tests/RenderTestSupport.h"
#include "toolkit/FittedText.h"
#include "toolkit/render/Font.h"

namespace dw {
namespace {

constexpr char16_t kEllipsis = u'\u2026';

class FittedTextTest : public testing::WithTestFonts {};

TEST_F(FittedTextTest, ATextThatFitsStaysWhole) {
  const Font font = TestFont(16);
  const std::u16string text = u"Install";
  EXPECT_EQ(FittedText(text, font, 200, 24, false), text);
  EXPECT_EQ(FittedText(text, font, font.MeasureWidth(text), font.LineHeight(), false), text);
  const std::u16string twoLines = u"first line\nsecond line";
  EXPECT_EQ(FittedText(twoLines, font, 200, 2 * font.LineHeight(), true), twoLines);
  EXPECT_EQ(FittedText(u"", font, 10, 10, true), u"");
}

TEST_F(FittedTextTest, OneLineTooWideEndsWithAnEllipsisWithinTheWidth) {
  const Font font = TestFont(16);
  const std::u16string text = u"Installationsverzeichnis auswählen";
  const float width = font.MeasureWidth(text) / 2;
  const std::u16string fitted = FittedText(text, font, width, 24, false);
  ASSERT_FALSE(fitted.empty());
  EXPECT_EQ(fitted.back(), kEllipsis);
  EXPECT_LE(font.MeasureWidth(fitted), width + 0.5f);
  // What is kept is the text's start, without a space hanging before the ellipsis.
  const std::u16string kept = fitted.substr(0, fitted.size() - 1);
  EXPECT_EQ(text.substr(0, kept.size()), kept);
  EXPECT_NE(kept.back(), u' ');
  EXPECT_GT(kept.size(), 3u);
}

TEST_F(FittedTextTest, WrappedTextKeepsTheLinesThatFitAndEndsTheLastWithAnEllipsis) {
  const Font font = TestFont(16);
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"word ";
  const float width = 120;
  const float height = 2 * font.LineHeight();
  const std::u16string fitted = FittedText(text, font, width, height, true);
  ASSERT_FALSE(fitted.empty());
  EXPECT_EQ(fitted.back(), kEllipsis);
  // The fitted text itself fits: cutting it again changes nothing.
  EXPECT_EQ(FittedText(fitted, font, width, height, true), fitted);
  EXPECT_LE(TextHeight(fitted, font, width, true), height + 0.5f);
  // Two lines' worth of words are kept, not one.
  EXPECT_GT(fitted.size(), 2 * static_cast<std::size_t>(width / font.MeasureWidth(u"word ")));
}

TEST_F(FittedTextTest, TextHeightCountsWrappedAndBrokenLines) {
  const Font font = TestFont(16);
  EXPECT_FLOAT_EQ(TextHeight(u"a\nb\nc", font, 200, true), 3 * font.LineHeight());
  EXPECT_FLOAT_EQ(TextHeight(u"a b", font, 200, true), font.LineHeight());
  EXPECT_FLOAT_EQ(TextHeight(u"", font, 200, true), 0);
}

}  // namespace
}  // namespace dw
