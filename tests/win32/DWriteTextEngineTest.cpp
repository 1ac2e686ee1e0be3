// The DirectWrite text engine (run under Wine with Debian's Noto fonts, which give Wine's
// DirectWrite its fallback per script): text of every script laid out and rasterised, then
// checked by the shape of its ink, as a person would look at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BadTexts.h"
#include "platform/win32/BidiVisualOrder.h"
#include "platform/win32/CombiningMarks.h"
#include "platform/win32/DWriteLibrary.h"
#include "platform/win32/DWriteTextEngine.h"
#include "platform/win32/WinInclude.h"

namespace dw {
namespace {

int CALLBACK NoteFamilyFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FontFamilyInstalled(const wchar_t* family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(wanted.lfFaceName, family, LF_FACESIZE);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, NoteFamilyFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// The script tests need fonts for Chinese, Arabic and Hebrew (Debian's Noto packages, which
// scripts/install-deps.sh installs here); the 32-bit test machine's image has none.
bool ScriptFontsInstalled() {
  static const bool installed = FontFamilyInstalled(L"Noto Sans CJK SC") &&
                                FontFamilyInstalled(L"Noto Sans Arabic") &&
                                FontFamilyInstalled(L"Noto Sans Hebrew");
  return installed;
}

#define DW_NEEDS_SCRIPT_FONTS() \
  if (!ScriptFontsInstalled()) GTEST_SKIP() << "no fonts for Chinese, Arabic and Hebrew"

constexpr float kEm = 32;

// A paragraph's first line drawn as the toolkit draws it: each glyph's mask at its pen (a
// box outline for a glyph no font has), coverage added up.
struct Ink {
  int width = 0;
  int height = 0;
  std::vector<int> coverage;

  bool At(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x] > 96; }
  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right, bottom exclusive; empty: 0
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
  };
  Box Bounds() const {
    Box box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (!At(x, y)) continue;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
    }
    return box.right > 0 ? box : Box{};
  }
  // The extent of each 8-connected piece of ink.
  std::vector<Box> Pieces() const {
    std::vector<bool> seen(coverage.size(), false);
    std::vector<Box> pieces;
    std::vector<int> pending;
    for (int start = 0; start < width * height; ++start) {
      if (seen[start] || !At(start % width, start / width)) continue;
      Box box{start % width, start / width, start % width + 1, start / width + 1};
      seen[start] = true;
      pending.assign(1, start);
      while (!pending.empty()) {
        const int at = pending.back();
        pending.pop_back();
        const int px = at % width, py = at / width;
        box.left = std::min(box.left, px);
        box.right = std::max(box.right, px + 1);
        box.top = std::min(box.top, py);
        box.bottom = std::max(box.bottom, py + 1);
        for (int ny = std::max(0, py - 1); ny <= std::min(height - 1, py + 1); ++ny) {
          for (int nx = std::max(0, px - 1); nx <= std::min(width - 1, px + 1); ++nx) {
            const int next = ny * width + nx;
            if (seen[next] || !At(nx, ny)) continue;
            seen[next] = true;
            pending.push_back(next);
          }
        }
      }
      pieces.push_back(box);
    }
    return pieces;
  }
};

class DWriteTextEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!LoadDWrite() || !LoadSystemFonts()) {
      GTEST_SKIP() << "DirectWrite with font fallback is not available";
    }
  }

  TextLayoutResult Lay(const std::u16string& text, bool wrap = false, float maxWidth = 0) {
    TextParagraph paragraph;
    paragraph.text = text;
    paragraph.font.size = kEm;
    paragraph.wrap = wrap;
    paragraph.maxWidth = maxWidth;
    TextLayoutResult result;
    EXPECT_TRUE(engine_.Layout(paragraph, result));
    return result;
  }

  Ink Draw(const std::u16string& text) {
    const TextLayoutResult layout = Lay(text);
    Ink ink;
    ink.width = 16 * static_cast<int>(kEm) + 64;
    ink.height = 3 * static_cast<int>(kEm);
    ink.coverage.assign(static_cast<std::size_t>(ink.width) * ink.height, 0);
    if (layout.lines.empty()) return ink;
    const int baseline = static_cast<int>(2 * kEm);
    for (const PositionedGlyph& glyph : layout.lines[0].glyphs) {
      const double x = 16 + glyph.x;
      int whole = static_cast<int>(std::floor(x));
      int quarter = static_cast<int>(std::lround((x - whole) * 4));
      if (quarter == 4) {
        ++whole;
        quarter = 0;
      }
      if (glyph.glyph == kMissingGlyphBox) {
        const int right = whole + static_cast<int>(glyph.advance) - 2;
        const int top = baseline - static_cast<int>(layout.ascent * 0.7f);
        for (int px = whole + 1; px <= right; ++px) Add(ink, px, top), Add(ink, px, baseline - 1);
        for (int py = top; py < baseline; ++py) Add(ink, whole + 1, py), Add(ink, right, py);
        continue;
      }
      GlyphCoverage mask;
      EXPECT_TRUE(engine_.Rasterize(glyph.face, glyph.glyph, kEm, quarter / 4.0f, mask));
      const int y0 = baseline + static_cast<int>(std::lround(glyph.y)) + mask.top;
      for (int row = 0; row < mask.height; ++row) {
        for (int column = 0; column < mask.width; ++column) {
          const int value = mask.coverage[static_cast<std::size_t>(row) * mask.width + column];
          for (int i = 0; i < value; i += 255) {
            Add(ink, whole + mask.left + column, y0 + row, std::min(255, value - i));
          }
        }
      }
    }
    return ink;
  }

  static void Add(Ink& ink, int x, int y, int value = 255) {
    if (x < 0 || y < 0 || x >= ink.width || y >= ink.height) return;
    ink.coverage[static_cast<std::size_t>(y) * ink.width + x] += value;
  }

  // The glyphs' clusters left to right (each cluster once).
  static std::vector<std::uint32_t> VisualClusters(const TextLayoutLine& line) {
    std::vector<std::uint32_t> clusters;
    for (const PositionedGlyph& glyph : line.glyphs) {
      if (clusters.empty() || clusters.back() != glyph.cluster) clusters.push_back(glyph.cluster);
    }
    return clusters;
  }

  DWriteTextEngine engine_;
};

TEST_F(DWriteTextEngineTest, AnIdeographLeavesInkAboutOneEmWideAndTwoIdeographsDiffer) {
  DW_NEEDS_SCRIPT_FONTS();
  const Ink horizontal = Draw(u"\u4E00");  // 一
  const Ink vertical = Draw(u"\u4E28");    // 丨
  const Ink::Box one = horizontal.Bounds();
  const Ink::Box stroke = vertical.Bounds();
  EXPECT_GE(one.Width(), 0.7 * kEm);
  EXPECT_LE(one.Width(), 1.05 * kEm);
  EXPECT_LT(one.Height(), 0.25 * kEm);
  // A box or a blank would look the same for both.
  EXPECT_GE(stroke.Height(), 0.7 * kEm);
  EXPECT_LT(stroke.Width(), 0.25 * kEm);
}

TEST_F(DWriteTextEngineTest, ArabicLettersJoinIntoOneStroke) {
  DW_NEEDS_SCRIPT_FONTS();
  const Ink ink = Draw(u"\u0628\u0628\u0628\u0628");  // بببب
  const Ink::Box all = ink.Bounds();
  ASSERT_GT(all.Width(), 0);
  int widest = 0;
  for (const Ink::Box& piece : ink.Pieces()) widest = std::max(widest, piece.Width());
  // Joined, the letters' bodies are one piece (the dots below are pieces of their own);
  // isolated, the widest piece is one letter, about a quarter of the word.
  EXPECT_GE(widest, 0.9 * all.Width());
}

TEST_F(DWriteTextEngineTest, HebrewRunsRightToLeftWithItsAscenderAtTheRightEnd) {
  DW_NEEDS_SCRIPT_FONTS();
  const Ink ink = Draw(u"\u05DC\u05D5\u05D5");  // לוו: lamed is the only letter above the x-height
  const Ink::Box all = ink.Bounds();
  ASSERT_GT(all.Width(), 0);
  int highest = all.right;
  for (int x = all.left; x < all.right; ++x) {
    if (ink.At(x, all.top)) highest = std::min(highest, x);
  }
  // The lamed's ascender rises from its left side, so "right" is the right half of the word.
  EXPECT_GT(highest, all.left + all.Width() / 2);
}

TEST_F(DWriteTextEngineTest, RightToLeftPhrasesKeepWordOrderAndLatinWordsInsideKeepTheirs) {
  DW_NEEDS_SCRIPT_FONTS();
  // "abc שלום עולם def" and "לוו abc def לוו": the Hebrew words are split by font fallback
  // from the spaces and Latin around them.
  const std::u16string mixed = u"abc \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD def";
  const TextLayoutResult first = Lay(mixed);
  ASSERT_EQ(first.lines.size(), 1u);
  const std::vector<std::uint32_t> order = VisualClusters(first.lines[0]);
  const std::vector<std::uint32_t> expected = {0, 1, 2, 3, 12, 11, 10, 9, 8,
                                               7, 6, 5, 4, 13, 14, 15, 16};
  EXPECT_EQ(order, expected);

  const std::u16string inside = u"\u05DC\u05D5\u05D5 abc";
  TextParagraph paragraph;
  paragraph.text = inside;
  paragraph.font.size = kEm;
  paragraph.direction = TextDirection::RightToLeft;
  TextLayoutResult second;
  ASSERT_TRUE(engine_.Layout(paragraph, second));
  ASSERT_EQ(second.lines.size(), 1u);
  // Right to left: "abc" at the left, in its own order, then the space, then the Hebrew.
  const std::vector<std::uint32_t> rtl = {4, 5, 6, 3, 2, 1, 0};
  EXPECT_EQ(VisualClusters(second.lines[0]), rtl);
}

TEST_F(DWriteTextEngineTest, ACombiningAccentSitsOnItsLetter) {
  const Ink decomposed = Draw(u"e\u0301");
  const Ink composed = Draw(u"\u00E9");
  const Ink::Box box = composed.Bounds();
  ASSERT_GT(box.Width(), 0);
  EXPECT_EQ(decomposed.Bounds().left, box.left);
  EXPECT_EQ(decomposed.Bounds().right, box.right);
  EXPECT_EQ(decomposed.Bounds().top, box.top);
  int differing = 0, inked = 0;
  for (int y = 0; y < composed.height; ++y) {
    for (int x = 0; x < composed.width; ++x) {
      inked += composed.At(x, y);
      differing += composed.At(x, y) != decomposed.At(x, y);
    }
  }
  EXPECT_LT(differing, inked / 10);
}

TEST_F(DWriteTextEngineTest, ACharacterOfNoFontLeavesABoxAndTheRestShows) {
  const std::u16string text = u"a\U0010FFFDb";  // private use, plane 16: no font has it
  const TextLayoutResult layout = Lay(text);
  ASSERT_EQ(layout.lines.size(), 1u);
  const std::vector<std::uint32_t> clusters = {0, 1, 3};
  EXPECT_EQ(VisualClusters(layout.lines[0]), clusters);

  const Ink ink = Draw(u"\U0010FFFD");
  const Ink::Box box = ink.Bounds();
  EXPECT_GE(box.Width(), 0.25 * kEm);
  EXPECT_GE(box.Height(), 0.4 * kEm);
  // An outline, not a blot: the middle is empty.
  EXPECT_FALSE(ink.At((box.left + box.right) / 2, (box.top + box.bottom) / 2));
}

TEST_F(DWriteTextEngineTest, WrappedChineseBreaksBetweenIdeographsNeverBeforeClosingPunctuation) {
  DW_NEEDS_SCRIPT_FONTS();
  const std::u16string text =
      u"\u661F\u8FB0\u5B89\u88C5\u7A0B\u5E8F\u6B63\u5728\u5B89\u88C5\u3002\u8BF7\u7A0D\u5019"
      u"\uFF0C\u5B89\u88C5\u5B8C\u6210\u540E\u5C06\u81EA\u52A8\u5173\u95ED\u7A97\u53E3\u3002";
  for (const float width : {3.5f, 4.5f, 5.2f, 6.5f, 9.8f}) {
    const TextLayoutResult layout = Lay(text, true, width * kEm);
    ASSERT_GE(layout.lines.size(), 3u) << width;
    std::uint32_t next = 0;
    for (const TextLayoutLine& line : layout.lines) {
      EXPECT_EQ(line.begin, next) << width;
      EXPECT_NE(text[line.begin], u'\u3002') << width;
      EXPECT_NE(text[line.begin], u'\uFF0C') << width;
      EXPECT_LE(line.width, width * kEm + 0.5f) << width;
      next = line.end;
    }
    EXPECT_EQ(next, text.size()) << width;
  }
}

TEST_F(DWriteTextEngineTest, LatinWrapsAtSpacesWhichTheBreakDrops) {
  const std::u16string text = u"one two three";
  const float width = Lay(u"one two").lines.at(0).width;
  const TextLayoutResult layout = Lay(text, true, width + 1);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].begin, 0u);
  EXPECT_EQ(layout.lines[0].end, 7u);
  EXPECT_EQ(layout.lines[1].begin, 8u);
  EXPECT_EQ(layout.lines[1].end, 13u);
  const TextLayoutResult hard = Lay(u"one\r\ntwo\n\nthree");
  ASSERT_EQ(hard.lines.size(), 4u);
  EXPECT_EQ(hard.lines[1].begin, 5u);
  EXPECT_EQ(hard.lines[2].begin, hard.lines[2].end);
  EXPECT_EQ(hard.lines[3].begin, 10u);
}

TEST_F(DWriteTextEngineTest, BadTextLaysOutWithTheRestIntact) {
  const std::u16string cases[] = {
      u"a\xD800z",               // a lone high surrogate
      u"a\xDC00z",               // a lone low surrogate
      u"a\uFFFFz",               // a noncharacter
      u"\u0301az",               // a mark with nothing to sit on
      u"a\u202E\u05D0z\u2069z",  // an override never closed, a closing isolate never opened
  };
  for (const std::u16string& text : cases) {
    const TextLayoutResult layout = Lay(text, true, 4 * kEm);
    ASSERT_EQ(layout.lines.size(), 1u);
    const std::vector<std::uint32_t> clusters = VisualClusters(layout.lines[0]);
    EXPECT_NE(std::find(clusters.begin(), clusters.end(), text.find(u'a')), clusters.end());
    EXPECT_NE(std::find(clusters.begin(), clusters.end(), text.size() - 1), clusters.end());
  }
}

TEST_F(DWriteTextEngineTest, AHundredThousandLetterArabicWordLaysOutWhole) {
  DW_NEEDS_SCRIPT_FONTS();
  const std::u16string word(100000, u'\u0628');
  const TextLayoutResult line = Lay(word);
  ASSERT_EQ(line.lines.size(), 1u);
  EXPECT_EQ(line.lines[0].end, word.size());
  EXPECT_EQ(line.lines[0].glyphs.size(), word.size());
  const TextLayoutResult wrapped = Lay(word, true, 10 * kEm);
  ASSERT_GT(wrapped.lines.size(), 100u);
  EXPECT_EQ(wrapped.lines.back().end, word.size());
}

// A hundred thousand units of the worst kinds lay out in bounded time, whole: each takes a
// small multiple of plain text's time, never a fallback question per character (which took
// seconds) nor a shaping call per mark. The times are printed; the bound is generous for
// slow machines, the target (200 ms under Wine) is the bench's (bench/win32).
TEST_F(DWriteTextEngineTest, AHundredThousandUnitsOfBadTextLayOutWholeInBoundedTime) {
  constexpr std::size_t kUnits = 100000;
  Lay(u"a\u4E00\u0628\uE000");  // the system's font collection, built once per process
  for (const bad_text::Kind& kind : bad_text::kKinds) {
    const std::u16string text = kind.make(kUnits);
    for (const bool wrap : {false, true}) {
      const auto start = std::chrono::steady_clock::now();
      const TextLayoutResult layout = Lay(text, wrap, 20 * kEm);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      std::printf("[ timing   ] %s%s: %.1f ms\n", kind.name, wrap ? ", wrapped" : "", ms);
      ASSERT_FALSE(layout.lines.empty()) << kind.name;
      EXPECT_EQ(layout.lines.back().end, kUnits) << kind.name;
      EXPECT_LT(ms, 5000) << kind.name << (wrap ? ", wrapped" : "");
    }
  }
}

TEST_F(DWriteTextEngineTest, MarksBeyondWhatAnyScriptPutsOnALetterAreNotDrawn) {
  for (const std::u16string& text :
       {bad_text::MarksOnOneLetter(50001), bad_text::VowelSignsOnOneArabicLetter(50001)}) {
    const TextLayoutResult layout = Lay(text);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].end, text.size());
    EXPECT_GE(layout.lines[0].glyphs.size(), 2u) << "the letter and its first marks";
    EXPECT_LE(layout.lines[0].glyphs.size(), 1 + kMostMarksPerBase);
  }
  // Up to the limit every mark is there, and the letter after the pile shows.
  const std::u16string piled = u"a" + std::u16string(kMostMarksPerBase, u'\u0301') + u"b";
  const TextLayoutResult layout = Lay(piled);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(layout.lines[0].glyphs.size(), piled.size());
  const std::vector<std::uint32_t> clusters = VisualClusters(layout.lines[0]);
  EXPECT_EQ(clusters.back(), piled.size() - 1);
}

TEST_F(DWriteTextEngineTest, UnitsNoFontHasAreEachABoxBesideWhatShows) {
  DW_NEEDS_SCRIPT_FONTS();
  // Runs of lone surrogates and private use around letters and ideographs of a fallback face.
  std::u16string text = u"a";
  text += bad_text::LoneHighSurrogates(500) + u"\u4E00" + bad_text::PrivateUse(500) + u"\u4E01b";
  const TextLayoutResult layout = Lay(text);
  ASSERT_EQ(layout.lines.size(), 1u);
  const std::vector<std::uint32_t> clusters = VisualClusters(layout.lines[0]);
  ASSERT_EQ(clusters.size(), text.size()) << "one cluster per unit";
  const auto& glyphs = layout.lines[0].glyphs;
  const std::uint32_t ideograph = glyphs[501].face;
  EXPECT_NE(ideograph, glyphs[0].face) << "the ideograph is drawn by a fallback face";
  EXPECT_EQ(glyphs[1002].face, ideograph) << "and the second one by the same";
  EXPECT_EQ(glyphs[1003].face, glyphs[0].face);
}

TEST_F(DWriteTextEngineTest, FaceIdsStayTheSameAndUnknownOnesRasteriseNothing) {
  DW_NEEDS_SCRIPT_FONTS();
  const std::u16string text = u"A\u4E00\u0628";
  const TextLayoutResult first = Lay(text);
  const TextLayoutResult second = Lay(text);
  ASSERT_EQ(first.lines.size(), 1u);
  ASSERT_EQ(first.lines[0].glyphs.size(), second.lines[0].glyphs.size());
  for (std::size_t i = 0; i < first.lines[0].glyphs.size(); ++i) {
    EXPECT_EQ(first.lines[0].glyphs[i].face, second.lines[0].glyphs[i].face);
  }
  GlyphCoverage mask;
  EXPECT_FALSE(engine_.Rasterize(12345, 1, kEm, 0, mask));
  EXPECT_TRUE(mask.coverage.empty());
}

struct VisualOrderCase {
  std::vector<std::uint8_t> levels;
  std::vector<std::size_t> order;
};

TEST(BidiVisualOrder, ReversesFromTheHighestLevelDownToTheLowestOdd) {
  const VisualOrderCase cases[] = {
      {{}, {}},
      {{0, 0, 0}, {0, 1, 2}},
      {{1, 1, 1}, {2, 1, 0}},
      {{0, 1, 1, 0}, {0, 2, 1, 3}},        // a right-to-left phrase in Latin
      {{1, 2, 2, 1}, {3, 1, 2, 0}},        // Latin words inside right-to-left text
      {{0, 1, 2, 1, 0}, {0, 3, 2, 1, 4}},  // a number inside Arabic inside Latin
      {{2, 2, 1}, {2, 0, 1}},
  };
  for (const VisualOrderCase& c : cases) EXPECT_EQ(VisualOrder(c.levels), c.order);
}

}  // namespace
}  // namespace dw
