// The layouts kept between frames: a text far longer than the rest (an author's licence)
// stays laid out while the short texts of every frame come and go.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/render/EngineText.h"

namespace dw {
namespace {

// One glyph per code unit on one line; counts the layouts it is asked for.
class CountingEngine : public TextEngine {
 public:
  bool Layout(const TextParagraph& paragraph, TextLayoutResult& result) override {
    ++layouts;
    if (paragraph.text.size() > 100'000) ++long_layouts;
    result.lines.clear();
    result.lineHeight = 10;
    TextLayoutLine line;
    line.end = static_cast<std::uint32_t>(paragraph.text.size());
    line.glyphs.resize(paragraph.text.size());
    result.lines.push_back(std::move(line));
    return true;
  }
  bool Metrics(const TextFontSpec&, float, TextLayoutResult& metrics) override {
    metrics.lineHeight = 10;
    return true;
  }
  bool Rasterize(std::uint32_t, std::uint32_t, float, float, GlyphCoverage&) override {
    return false;
  }
  int layouts = 0;
  int long_layouts = 0;
};

const TextLayoutResult* LayOut(EngineTextCache& cache, CountingEngine& engine,
                               const std::u16string& text) {
  return cache.Layout(engine, text, FontSpec{}, 1, true, 500, TextDirection::LeftToRight);
}

// Cases: how long the long text is (in glyphs), and how many short texts a frame shows.
TEST(EngineTextCacheTest, ALongTextStaysLaidOutAmongShortOnes) {
  struct Case {
    std::size_t longLength;
    int shortTexts;
  };
  for (const Case& c : {Case{150'000, 10}, Case{1'100'000, 10}, Case{1'100'000, 2'000}}) {
    SCOPED_TRACE(c.longLength);
    EngineTextCache cache;
    CountingEngine engine;
    const std::u16string licence(c.longLength, u'x');
    for (int frame = 0; frame < 5; ++frame) {
      for (int i = 0; i < c.shortTexts; ++i) {
        ASSERT_NE(LayOut(cache, engine,
                         u"status " + std::u16string(1, u'a' + i % 26) +
                             std::u16string(i / 26 + 1, u'0')),
                  nullptr);
      }
      const TextLayoutResult* layout = LayOut(cache, engine, licence);
      ASSERT_NE(layout, nullptr);
      EXPECT_EQ(layout->lines.front().glyphs.size(), c.longLength);
    }
    EXPECT_EQ(engine.long_layouts, 1);
  }
}

// Another long text takes the long one's place; the short ones are still kept.
TEST(EngineTextCacheTest, ALaterLongTextReplacesTheEarlierOne) {
  EngineTextCache cache;
  CountingEngine engine;
  const std::u16string first(300'000, u'a');
  const std::u16string second(300'000, u'b');
  LayOut(cache, engine, u"title");
  LayOut(cache, engine, first);
  LayOut(cache, engine, second);
  EXPECT_EQ(engine.long_layouts, 2);
  LayOut(cache, engine, second);
  LayOut(cache, engine, u"title");
  EXPECT_EQ(engine.long_layouts, 2);
  EXPECT_EQ(engine.layouts, 3);
  LayOut(cache, engine, first);
  EXPECT_EQ(engine.long_layouts, 3);
}

}  // namespace
}  // namespace dw
