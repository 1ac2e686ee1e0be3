// Text through the platform's text engine, with what it costs to make kept between
// frames: paragraph layouts (by text, font, scale, wrap width and direction), line metrics
// and glyph masks (by face, glyph, pixel size and quarter-pixel phase). A frame that draws
// the texts of the last frame again asks the engine for nothing.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/TextEngine.h"
#include "toolkit/render/Font.h"

namespace dw {

class EngineTextCache {
 public:
  // Horizontal positions are rendered in quarters of a pixel.
  static constexpr int kSubpixelPhases = 4;

  // The layout, or null when the engine cannot serve the font (the caller then draws with
  // the toolkit's own renderer). Valid until the next call.
  const TextLayoutResult* Layout(TextEngine& engine, const std::u16string& text,
                                 const FontSpec& font, float scale, bool wrap, float maxWidth,
                                 TextDirection direction);
  // The font's line metrics at scale 1 (device-independent pixels), or null as Layout.
  const TextLayoutResult* Metrics(TextEngine& engine, const FontSpec& font);
  // The glyph's mask; empty when the engine has none. Valid until the next call.
  const GlyphCoverage& Glyph(TextEngine& engine, std::uint32_t face, std::uint32_t glyph,
                             float pixelSize, int phase);
  // Forgets everything (a new engine's face ids mean other faces).
  void Clear();

 private:
  void Use(TextEngine& engine);

  struct LayoutKey {
    std::u16string text;
    FontSpec font;
    float scale = 1;
    bool wrap = false;
    float maxWidth = 0;
    TextDirection direction = TextDirection::LeftToRight;
    bool operator==(const LayoutKey& o) const {
      return text == o.text && font == o.font && scale == o.scale && wrap == o.wrap &&
             maxWidth == o.maxWidth && direction == o.direction;
    }
  };
  struct LayoutKeyHash {
    std::size_t operator()(const LayoutKey& key) const;
  };
  struct Entry {
    bool ok = false;
    TextLayoutResult layout;
    std::size_t glyphs = 0;
  };
  struct GlyphKey {
    std::uint32_t face = 0;
    std::uint32_t glyph = 0;
    float pixelSize = 0;
    int phase = 0;
    bool operator==(const GlyphKey& o) const {
      return face == o.face && glyph == o.glyph && pixelSize == o.pixelSize && phase == o.phase;
    }
  };
  struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const;
  };

  std::uint64_t engine_ = 0;  // the serial of the engine the caches belong to
  std::unordered_map<LayoutKey, Entry, LayoutKeyHash> layouts_;
  std::size_t layout_glyphs_ = 0;  // in every kept layout
  // The last text too long for the shared budget (a licence of a megabyte): kept apart, so
  // the short texts of every frame neither evict it nor are evicted by it.
  std::optional<LayoutKey> long_key_;
  Entry long_entry_;
  std::unordered_map<LayoutKey, Entry, LayoutKeyHash> metrics_;
  std::unordered_map<GlyphKey, GlyphCoverage, GlyphKeyHash> glyphs_;
};

// The toolkit's one cache (GUI thread only).
EngineTextCache& EngineText();

}  // namespace dw
