/*
 * Keeps the platform text engine's paragraph layouts, line metrics and glyph masks between frames,
 * in hash maps keyed by every input that changes the result. Each lookup first compares the
 * engine's serial and forgets everything when it differs, then returns a kept entry or asks the
 * engine and keeps its answer. A cache that reaches its limit is emptied whole rather than trimmed
 * entry by entry. A layout with more glyphs than a quarter of the glyph budget goes to one
 * separate slot instead. Returned pointers and references hold only until the next call.
 */
#include "toolkit/render/EngineText.h"

#include <functional>

namespace dw {

namespace {

// A form shows a few dozen texts; texts that change every frame (status lines) must not grow
// the caches without end, so past these limits a cache starts afresh.
constexpr std::size_t kMostLayouts = 512;
constexpr std::size_t kMostLayoutGlyphs = 400000;
constexpr std::size_t kMostGlyphs = 8192;
// A layout with more glyphs than this is kept in the long text's place instead.
constexpr std::size_t kLongLayoutGlyphs = kMostLayoutGlyphs / 4;

// Folds a value into the seed in the manner of the common hash-combine idiom, so the order of the
// mixed fields matters.
std::size_t Mix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

std::size_t EngineTextCache::LayoutKeyHash::operator()(const LayoutKey& key) const {
  std::size_t hash = std::hash<std::u16string>()(key.text);
  hash = Mix(hash, std::hash<std::u16string>()(key.font.family));
  hash = Mix(hash, std::hash<float>()(key.font.size));
  hash = Mix(hash, std::hash<float>()(key.scale));
  hash = Mix(hash, std::hash<float>()(key.maxWidth));
  // Packs the three flags into separate bits: bold alone gives 1 and wrap alone gives 2, so they
  // hash apart.
  hash = Mix(hash, (key.font.bold ? 1u : 0u) | (key.wrap ? 2u : 0u) |
                       (key.direction == TextDirection::RightToLeft ? 4u : 0u));
  return hash;
}

std::size_t EngineTextCache::GlyphKeyHash::operator()(const GlyphKey& key) const {
  std::size_t hash = Mix(key.face, key.glyph);
  hash = Mix(hash, std::hash<float>()(key.pixelSize));
  return Mix(hash, static_cast<std::size_t>(key.phase));
}

void EngineTextCache::Use(TextEngine& engine) {
  // A new serial empties every cache (Clear also resets engine_ to 0) before the serial is
  // recorded.
  if (engine_ == engine.Serial()) return;
  Clear();
  engine_ = engine.Serial();
}

void EngineTextCache::Clear() {
  layouts_.clear();
  layout_glyphs_ = 0;
  long_key_.reset();
  long_entry_ = Entry{};
  metrics_.clear();
  glyphs_.clear();
  engine_ = 0;
}

const TextLayoutResult* EngineTextCache::Layout(TextEngine& engine, const std::u16string& text,
                                                const FontSpec& font, float scale, bool wrap,
                                                float maxWidth, TextDirection direction) {
  Use(engine);
  // The width only matters when wrapping, so an unwrapped text drawn into boxes of different
  // widths shares one entry.
  LayoutKey key{text, font, scale, wrap, wrap ? maxWidth : 0, direction};
  auto found = layouts_.find(key);
  // Failed layouts are kept too, with ok false, so the engine is not asked again every frame for a
  // font it cannot serve.
  if (found != layouts_.end()) return found->second.ok ? &found->second.layout : nullptr;
  if (long_key_ && *long_key_ == key) return long_entry_.ok ? &long_entry_.layout : nullptr;

  Entry entry;
  TextParagraph paragraph;
  paragraph.text = text;
  paragraph.font = {font.family, font.size, font.bold};
  paragraph.scale = scale;
  paragraph.wrap = wrap;
  paragraph.maxWidth = key.maxWidth;
  paragraph.direction = direction;
  entry.ok = engine.Layout(paragraph, entry.layout);
  for (const TextLayoutLine& line : entry.layout.lines) entry.glyphs += line.glyphs.size();
  // For example, a 150000-glyph layout exceeds 100000 and replaces whatever long text was kept.
  if (entry.glyphs > kLongLayoutGlyphs) {
    long_key_ = std::move(key);
    long_entry_ = std::move(entry);
    return long_entry_.ok ? &long_entry_.layout : nullptr;
  }
  // For example, 350000 kept glyphs plus 60000 new exceed 400000, so the map is emptied first;
  // that invalidates earlier returned pointers.
  if (layouts_.size() >= kMostLayouts || layout_glyphs_ + entry.glyphs > kMostLayoutGlyphs) {
    layouts_.clear();
    layout_glyphs_ = 0;
  }
  layout_glyphs_ += entry.glyphs;
  Entry& kept = layouts_.emplace(std::move(key), std::move(entry)).first->second;
  return kept.ok ? &kept.layout : nullptr;
}

const TextLayoutResult* EngineTextCache::Metrics(TextEngine& engine, const FontSpec& font) {
  Use(engine);
  // The metrics map reuses LayoutKey with empty text, scale 1 and no wrap, so only the font
  // distinguishes entries.
  LayoutKey key{std::u16string(), font, 1, false, 0, TextDirection::LeftToRight};
  auto found = metrics_.find(key);
  if (found == metrics_.end()) {
    if (metrics_.size() >= kMostLayouts) metrics_.clear();
    Entry entry;
    entry.ok = engine.Metrics({font.family, font.size, font.bold}, 1, entry.layout);
    found = metrics_.emplace(std::move(key), std::move(entry)).first;
  }
  return found->second.ok ? &found->second.layout : nullptr;
}

const GlyphCoverage& EngineTextCache::Glyph(TextEngine& engine, std::uint32_t face,
                                            std::uint32_t glyph, float pixelSize, int phase) {
  Use(engine);
  const GlyphKey key{face, glyph, pixelSize, phase};
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  // Emptying before the insert keeps the returned reference pointing at the new mask.
  if (glyphs_.size() >= kMostGlyphs) glyphs_.clear();
  GlyphCoverage mask;
  if (!engine.Rasterize(face, glyph, pixelSize, static_cast<float>(phase) / kSubpixelPhases,
                        mask)) {
    // A failed rasterisation is kept as an empty mask of width 0, which DrawEngineText skips.
    mask = GlyphCoverage{};
  }
  return glyphs_.emplace(key, std::move(mask)).first->second;
}

EngineTextCache& EngineText() {
  static EngineTextCache cache;
  return cache;
}

}  // namespace dw
