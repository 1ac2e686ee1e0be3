// Text in every script through the native text engine (HarfBuzz, FreeType, ICU, with the
// project's fontconfig file), checked as an eye would: by ink, order and joins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/native/HarfBuzzTextEngine.h"
#include "tests/RenderTestSupport.h"
#include "toolkit/render/Canvas.h"
#include "toolkit/render/EngineText.h"
#include "toolkit/render/Font.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using testing::InkBounds;

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr float kEm = 40;
// Any family is the UI face to the engine; the toolkit's own renderer finds this one too.
constexpr const char16_t* kFamily = u"Test Sans";

class ScriptShapesTest : public ::testing::Test {
 protected:
  void SetUp() override { Install(std::make_unique<native::HarfBuzzTextEngine>()); }
  void TearDown() override {
    EngineText().Clear();
    Fonts().Clear();
    SetCurrentPlatform(saved_);
  }
  void Install(std::unique_ptr<TextEngine> engine) {
    engine_ = std::move(engine);
    Platform platform = saved_;
    platform.fonts = &fonts_;
    platform.text = engine_.get();
    SetCurrentPlatform(platform);
    EngineText().Clear();
    Fonts().Clear();
  }

  Canvas Draw(const std::u16string& text, float size = kEm, int width = 600, int height = 120) {
    Canvas canvas(width, height, 1);
    canvas.Clear(kBlack);
    canvas.DrawText({0, 0, static_cast<float>(width), static_cast<float>(height)}, text,
                    Fonts().Get({kFamily, size, false}), kWhite, TextAlign::Leading, false);
    return canvas;
  }

  TextLayoutResult Lay(const std::u16string& text, bool wrap = false, float maxWidth = 0,
                       float size = kEm) {
    TextParagraph paragraph;
    paragraph.text = text;
    paragraph.font = {kFamily, size, false};
    paragraph.wrap = wrap;
    paragraph.maxWidth = maxWidth;
    TextLayoutResult result;
    EXPECT_TRUE(engine_->Layout(paragraph, result));
    return result;
  }

  testing::OpenSansFontSource fonts_;
  std::unique_ptr<TextEngine> engine_;
  Platform saved_ = CurrentPlatform();
};

int Wide(const PixelRect& r) {
  return r.Right - r.Left;
}
int High(const PixelRect& r) {
  return r.Bottom - r.Top;
}

bool Inked(const Canvas& canvas, int x, int y) {
  return (canvas.PixelAt(x, y) & 0xFF) >= 96;
}

// The pixels of the largest 8-connected group of ink, and of all ink.
struct InkGroups {
  int largestLeft = 0;
  int largestRight = 0;  // one past
  int inkLeft = 0;
  int inkRight = 0;
};

InkGroups GroupInk(const Canvas& canvas) {
  const int w = canvas.PixelWidth();
  const int h = canvas.PixelHeight();
  std::vector<int> label(static_cast<std::size_t>(w) * h, 0);
  InkGroups groups{0, 0, w, 0};
  int bestSize = 0;
  int next = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!Inked(canvas, x, y) || label[static_cast<std::size_t>(y) * w + x] != 0) continue;
      groups.inkLeft = std::min(groups.inkLeft, x);
      ++next;
      int size = 0, left = x, right = x + 1;
      std::vector<std::pair<int, int>> stack{{x, y}};
      label[static_cast<std::size_t>(y) * w + x] = next;
      while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        ++size;
        left = std::min(left, px);
        right = std::max(right, px + 1);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !Inked(canvas, nx, ny)) continue;
            int& slot = label[static_cast<std::size_t>(ny) * w + nx];
            if (slot != 0) continue;
            slot = next;
            stack.push_back({nx, ny});
          }
        }
      }
      groups.inkLeft = std::min(groups.inkLeft, left);
      groups.inkRight = std::max(groups.inkRight, right);
      if (size > bestSize) {
        bestSize = size;
        groups.largestLeft = left;
        groups.largestRight = right;
      }
    }
  }
  return groups;
}

TEST_F(ScriptShapesTest, AnIdeographLeavesAboutAnEmOfInkAndItsOwnShape) {
  const PixelRect one = InkBounds(Draw(u"一"), kBlack);
  const PixelRect stroke = InkBounds(Draw(u"丨"), kBlack);
  ASSERT_FALSE(one.IsEmpty());
  ASSERT_FALSE(stroke.IsEmpty());
  EXPECT_GT(Wide(one), 0.7 * kEm);
  EXPECT_LT(Wide(one), 1.05 * kEm);
  // "一" is a horizontal bar, "丨" a vertical one: a box or a blank would be neither.
  EXPECT_GT(Wide(one), 3 * High(one));
  EXPECT_GT(High(stroke), 3 * Wide(stroke));
  EXPECT_GT(High(stroke), 0.7 * kEm);
}

TEST_F(ScriptShapesTest, ArabicLettersJoinIntoOneStroke) {
  const InkGroups joined = GroupInk(Draw(u"بببب"));
  const InkGroups apart = GroupInk(Draw(u"ب ب ب ب"));
  // Joined, the letters' bodies are one stroke along the whole word (the dots stand apart);
  // unjoined, each body is a quarter of it at most.
  const double joinedShare =
      double(joined.largestRight - joined.largestLeft) / (joined.inkRight - joined.inkLeft);
  const double apartShare =
      double(apart.largestRight - apart.largestLeft) / (apart.inkRight - apart.inkLeft);
  EXPECT_GT(joinedShare, 0.9);
  EXPECT_LT(apartShare, 0.4);
}

TEST_F(ScriptShapesTest, HebrewRunsRightToLeftAndALatinWordInsideKeepsItsOrder) {
  // Lamed, the one letter with an ascender, is the first: it stands at the right end.
  const Canvas canvas = Draw(u"לוו");
  const PixelRect ink = InkBounds(canvas, kBlack);
  ASSERT_FALSE(ink.IsEmpty());
  // The highest ink is the lamed's, which stands within a lamed's width of the right end.
  const PixelRect lamed = InkBounds(Draw(u"ל"), kBlack);
  int highestColumn = -1;
  for (int y = ink.Top; y < ink.Bottom && highestColumn < 0; ++y) {
    for (int x = ink.Left; x < ink.Right && highestColumn < 0; ++x) {
      if (Inked(canvas, x, y)) highestColumn = x;
    }
  }
  EXPECT_LT(ink.Top + kEm / 10, InkBounds(Draw(u"וו"), kBlack).Top);
  EXPECT_GE(highestColumn, ink.Right - Wide(lamed));

  const std::u16string text = u"לוו readme.txt לוו";
  const TextLayoutResult layout = Lay(text);
  ASSERT_EQ(layout.lines.size(), 1u);
  std::vector<float> xOf(text.size(), -1);
  for (const PositionedGlyph& glyph : layout.lines[0].glyphs) {
    if (glyph.cluster < text.size() && xOf[glyph.cluster] < 0) xOf[glyph.cluster] = glyph.x;
  }
  const std::size_t latin = text.find(u"readme.txt");
  for (std::size_t i = latin; i + 1 < latin + 10; ++i) EXPECT_LT(xOf[i], xOf[i + 1]) << i;
  // The paragraph runs left to right: the first Hebrew word is leftmost, its letters right
  // to left.
  EXPECT_GT(xOf[0], xOf[1]);
  EXPECT_LT(xOf[0], xOf[latin]);
}

TEST_F(ScriptShapesTest, TheDevanagariVowelSignIStandsLeftOfItsConsonant) {
  const TextLayoutResult consonant = Lay(u"क");
  ASSERT_EQ(consonant.lines.size(), 1u);
  ASSERT_EQ(consonant.lines[0].glyphs.size(), 1u);
  const std::uint32_t ka = consonant.lines[0].glyphs[0].glyph;
  const TextLayoutResult syllable = Lay(u"कि");
  ASSERT_EQ(syllable.lines.size(), 1u);
  const auto& glyphs = syllable.lines[0].glyphs;
  ASSERT_EQ(glyphs.size(), 2u);
  const auto kaGlyph = std::find_if(glyphs.begin(), glyphs.end(),
                                    [&](const PositionedGlyph& g) { return g.glyph == ka; });
  ASSERT_NE(kaGlyph, glyphs.end());
  for (const PositionedGlyph& glyph : glyphs) {
    if (glyph.glyph != ka) {
      EXPECT_LT(glyph.x, kaGlyph->x);
    }
  }
  // And the ink shows it: the syllable's ink starts left of where its consonant is drawn.
  const PixelRect ink = InkBounds(Draw(u"कि"), kBlack);
  EXPECT_LT(ink.Left, kaGlyph->x);
}

TEST_F(ScriptShapesTest, ACombiningAcuteLooksLikeThePrecomposedLetter) {
  const Canvas combined = Draw(u"e\u0301");
  const Canvas precomposed = Draw(u"é");
  const PixelRect a = InkBounds(combined, kBlack);
  const PixelRect b = InkBounds(precomposed, kBlack);
  EXPECT_NEAR(a.Left, b.Left, 1);
  EXPECT_NEAR(a.Right, b.Right, 1);
  EXPECT_NEAR(a.Top, b.Top, 1);
  EXPECT_NEAR(a.Bottom, b.Bottom, 1);
  Font font = Fonts().Get({kFamily, kEm, false});
  EXPECT_NEAR(font.MeasureWidth(u"e\u0301"), font.MeasureWidth(u"é"), 0.5);
}

TEST_F(ScriptShapesTest, ACharacterNoFontHasLeavesABox) {
  for (const std::u16string& missing : {std::u16string(u"\u0378"), std::u16string(u"\uFFFF"),
                                        std::u16string(1, static_cast<char16_t>(0xDC00))}) {
    const TextLayoutResult layout = Lay(u"a" + missing + u"b");
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& glyphs = layout.lines[0].glyphs;
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[1].glyph, kMissingGlyphBox);
    EXPECT_GT(glyphs[1].advance, 0.3 * kEm);
    // Ink between the "a" and the "b": the box's sides.
    const Canvas canvas = Draw(u"a" + missing + u"b");
    const int middle = static_cast<int>(glyphs[1].x + glyphs[1].advance / 2);
    int inkRows = 0;
    for (int y = 0; y < canvas.PixelHeight(); ++y) {
      for (int x = static_cast<int>(glyphs[1].x) + 1; x < middle; ++x) {
        if (Inked(canvas, x, y)) {
          ++inkRows;
          break;
        }
      }
    }
    EXPECT_GT(inkRows, kEm / 3);
  }
}

TEST_F(ScriptShapesTest, NoWrappedLineBeginsWithClosingPunctuation) {
  const std::u16string text =
      u"星辰安装程序正在复制文件。请稍候，这需要几分钟。完成后，您可以启动程序，或者关闭窗口。";
  for (float width = 3 * kEm; width <= 12 * kEm; width += kEm / 3) {
    const TextLayoutResult layout = Lay(text, true, width);
    ASSERT_GT(layout.lines.size(), 1u) << width;
    for (const TextLayoutLine& line : layout.lines) {
      ASSERT_LT(line.begin, text.size());
      EXPECT_NE(text[line.begin], u'。') << width;
      EXPECT_NE(text[line.begin], u'，') << width;
      EXPECT_LE(line.width, width + 0.5f);
    }
  }
}

TEST_F(ScriptShapesTest, ThaiBreaksOnlyBetweenWords) {
  const std::vector<std::u16string> words = {u"ภาษา",   u"ไทย",   u"บ้าน",  u"โรงเรียน", u"ครู",
                                             u"นักเรียน", u"หนังสือ", u"ภาษา", u"ไทย"};
  std::u16string text;
  std::set<std::size_t> boundaries;
  float widest = 0;  // narrower lines would break inside the widest word
  for (const std::u16string& word : words) {
    text += word;
    boundaries.insert(text.size());
    widest = std::max(widest, Lay(word).lines.at(0).width);
  }
  for (float width = widest; width <= 3 * widest; width += kEm / 4) {
    const TextLayoutResult layout = Lay(text, true, width);
    ASSERT_GT(layout.lines.size(), 1u) << width;
    for (std::size_t i = 1; i < layout.lines.size(); ++i) {
      EXPECT_TRUE(boundaries.count(layout.lines[i].begin)) << width << " " << layout.lines[i].begin;
    }
  }
}

TEST_F(ScriptShapesTest, BadTextNeitherCrashesNorHidesTheRest) {
  const std::u16string lone = {u'a', static_cast<char16_t>(0xD800), u'b',
                               static_cast<char16_t>(0xDFFF), u'c'};
  const std::vector<std::u16string> texts = {
      lone,
      u"\uFFFFabc",
      u"\u0301\u0301abc\n\u0301def",
      u"\u202Eabc\u2069def",
      u"\u2069\u2067abc",
      u"\u202B\u202B\u202B\u202B\u202B\u202B\u202B\u202B\u202B\u202B\u202B\u202B\u202Bx",
  };
  for (const std::u16string& text : texts) {
    for (bool wrap : {false, true}) {
      const TextLayoutResult layout = Lay(text, wrap, kEm);
      std::set<std::uint32_t> clusters;
      for (const TextLayoutLine& line : layout.lines) {
        for (const PositionedGlyph& glyph : line.glyphs) clusters.insert(glyph.cluster);
      }
      // Every Latin letter is drawn.
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= u'a' && text[i] <= u'z') {
          EXPECT_TRUE(clusters.count(i)) << i;
        }
      }
    }
    EXPECT_FALSE(InkBounds(Draw(text), kBlack).IsEmpty());
  }

  // A hundred thousand characters of one Arabic word, on one line and wrapped.
  const std::u16string word(100000, u'ب');
  const auto start = std::chrono::steady_clock::now();
  const TextLayoutResult line = Lay(word, false, 0, 16);
  ASSERT_EQ(line.lines.size(), 1u);
  EXPECT_EQ(line.lines[0].glyphs.size(), word.size());
  const TextLayoutResult wrapped = Lay(word, true, 600, 16);
  EXPECT_GT(wrapped.lines.size(), 10u);
  EXPECT_EQ(wrapped.lines.back().end, word.size());
  EXPECT_FALSE(InkBounds(Draw(word), kBlack).IsEmpty());
  // Not a timing test: a guard against a quadratic pass that would look like a hang.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// A long status line shows exactly what its start would: what lies beyond the box is not
// laid out, and nothing of what shows is lost.
TEST_F(ScriptShapesTest, ALongLineShowsWhatItsStartShows) {
  std::u16string line;
  while (line.size() < 20000) line += u"Copying 星辰 مرحبا file.txt ";
  const std::u16string start = line.substr(0, 300);
  for (float size : {9.0f, 13.0f, 40.0f}) {
    const Canvas whole = Draw(line, size, 574, 40);
    const Canvas shown = Draw(start, size, 574, 40);
    EXPECT_EQ(whole.Pixels(), shown.Pixels()) << size;
    EXPECT_FALSE(InkBounds(whole, kBlack).IsEmpty());
  }
}

// A temporary folder with a fontconfig file naming the fonts in it.
class FontFolder {
 public:
  FontFolder() : path_(fs::temp_directory_path() / ("dw-fonts-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~FontFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  fs::path Path() const { return path_; }
  std::string WriteConfig() const {
    const fs::path config = path_ / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << path_.string()
                          << "</dir><alias><family>Open Sans</family><prefer><family>Open "
                             "Sans</family><family>Noto Sans CJK SC</family></prefer></alias>"
                             "</fontconfig>\n";
    return config.string();
  }

 private:
  fs::path path_;
};

TEST_F(ScriptShapesTest, AFontFileThatFailsToLoadLeavesTheRestOfTheText) {
  FontFolder folder;
  fs::copy_file("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf",
                folder.Path() / "OpenSans-Regular.ttf");
  std::ofstream(folder.Path() / "Broken.ttf") << "not a font at all";
  fs::copy_file("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                folder.Path() / "NotoSansCJK-Regular.ttc");
  Install(std::make_unique<native::HarfBuzzTextEngine>(folder.WriteConfig()));
  // The CJK file goes bad after fontconfig has read it: its characters become boxes, the
  // Latin ones still show.
  fs::resize_file(folder.Path() / "NotoSansCJK-Regular.ttc", 100);
  const TextLayoutResult layout = Lay(u"ab星c");
  ASSERT_EQ(layout.lines.size(), 1u);
  ASSERT_EQ(layout.lines[0].glyphs.size(), 4u);
  EXPECT_EQ(layout.lines[0].glyphs[2].glyph, kMissingGlyphBox);
  EXPECT_NE(layout.lines[0].glyphs[3].glyph, kMissingGlyphBox);

  // No usable font at all: the engine declines and the toolkit's own renderer draws.
  fs::resize_file(folder.Path() / "OpenSans-Regular.ttf", 100);
  Install(std::make_unique<native::HarfBuzzTextEngine>(folder.WriteConfig()));
  TextParagraph paragraph;
  paragraph.text = u"Next";
  TextLayoutResult result;
  EXPECT_FALSE(engine_->Layout(paragraph, result));
  EXPECT_FALSE(InkBounds(Draw(u"Next"), kBlack).IsEmpty());
  // A configuration file that does not exist: the same.
  Install(std::make_unique<native::HarfBuzzTextEngine>((folder.Path() / "none.conf").string()));
  EXPECT_FALSE(InkBounds(Draw(u"Next"), kBlack).IsEmpty());
}

}  // namespace
}  // namespace dw
