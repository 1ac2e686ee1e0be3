/*
 * Wraps one stb_truetype face: it validates the font data, caches glyph indices, advances and
 * kerning in font units, and rasterises glyph masks per pixel size and sub-pixel phase. Resolve
 * picks the face that draws a character, loading the fallback face on the first miss. MeasureUnits
 * and MeasureLine walk a line through Resolve, kerning only consecutive glyphs of this face.
 * MeasureLine stores running totals so that LineUnits::SpanUnits can answer any span by
 * subtraction. Every cache fills lazily, so the first query of a character or glyph costs a table
 * search and later ones an array or hash lookup.
 */
#include "toolkit/render/FontFace.h"

#include <cmath>
#include <limits>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"

namespace dw {

struct FontFace::Info {
  stbtt_fontinfo font{};
};

// data_ is held for the face's lifetime because stb_truetype's font info keeps a pointer into
// these bytes rather than a copy.
FontFace::FontFace(std::shared_ptr<const FontData> data)
    : data_(std::move(data)), info_(std::make_unique<Info>()) {}

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::Create(std::shared_ptr<const FontData> data) {
  // Fewer than 12 bytes cannot hold a font header, and stb_truetype addresses the data with int
  // offsets, so larger data is refused.
  if (!data || data->bytes.size() < 12 ||
      data->bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return nullptr;
  }
  const unsigned char* bytes = data->bytes.data();
  const int offset = stbtt_GetFontOffsetForIndex(bytes, data->faceIndex);
  // stbtt_GetFontOffsetForIndex gives a negative offset when the collection has no face at
  // faceIndex.
  if (offset < 0 || static_cast<std::size_t>(offset) >= data->bytes.size()) return nullptr;
  // The face is built before stbtt_InitFont so the font info lives in it; when initialisation
  // fails, the shared_ptr frees the face on return.
  std::shared_ptr<FontFace> face(new FontFace(data));
  if (!stbtt_InitFont(&face->info_->font, bytes, offset)) return nullptr;
  stbtt_GetFontVMetrics(&face->info_->font, &face->ascent_, &face->descent_, &face->line_gap_);
  return face;
}

float FontFace::ScaleForEm(float emPixels) const {
  return stbtt_ScaleForMappingEmToPixels(&info_->font, emPixels);
}

int FontFace::GlyphIndex(char32_t character) {
  if (character < kDirectCharacters) {
    // The direct table of kDirectCharacters ints is allocated on first use; -1 marks a character
    // not looked up yet.
    if (direct_indices_.empty()) direct_indices_.assign(kDirectCharacters, -1);
    int& slot = direct_indices_[character];
    // A missing glyph comes back as 0, which is stored too, so a lack is looked up only once.
    if (slot < 0) slot = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(character));
    return slot;
  }
  auto found = glyph_indices_.find(character);
  if (found != glyph_indices_.end()) return found->second;
  const int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(character));
  glyph_indices_.emplace(character, index);
  return index;
}

void FontFace::SetFallback(FallbackLoader loader) {
  fallback_loader_ = std::move(loader);
  fallback_.reset();
}

FontFace::Resolved FontFace::Resolve(char32_t character) {
  const int own = GlyphIndex(character);
  // Glyph 0 is the missing-glyph slot, so any other index means this face draws the character.
  if (own != 0) return {this, own};
  // Spaces and controls are not worth a fallback: they draw nothing anyway.
  if (character <= 0x20) return {};
  if (fallback_loader_) {
    // Taken out first: the loader runs once, even if it comes back here.
    const FallbackLoader loader = std::move(fallback_loader_);
    fallback_loader_ = nullptr;
    std::shared_ptr<FontFace> fallback = loader();
    // A loader that hands back this face is not kept, so a face never holds a shared_ptr to
    // itself.
    if (fallback.get() != this) fallback_ = std::move(fallback);
    // Ratio of the two faces' pixels per unit: a 1000-unit fallback em under a 2048-unit em gives
    // 2.048, so a fallback advance of 500 counts as 1024 here.
    if (fallback_) fallback_units_ = static_cast<double>(fallback_->ScaleForEm(1)) / ScaleForEm(1);
  }
  if (fallback_) {
    const int other = fallback_->GlyphIndex(character);
    if (other != 0) return {fallback_.get(), other};
  }
  // Neither face draws the character: a null face, with box set only for visible characters.
  return {nullptr, 0, IsVisible(character)};
}

bool FontFace::IsVisible(char32_t character) {
  // Controls, and the invisible format characters (bidi controls, joiners, variation
  // selectors, the byte order mark) that only steer a text engine.
  if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return false;
  if (character == 0xAD || (character >= 0x200B && character <= 0x200F) ||
      (character >= 0x202A && character <= 0x202E) ||
      (character >= 0x2060 && character <= 0x206F) ||
      (character >= 0xFE00 && character <= 0xFE0F) || character == 0xFEFF ||
      (character >= 0xE0000 && character <= 0xE0FFF)) {
    return false;
  }
  return true;
}

long long FontFace::AdvanceUnits(const Resolved& glyph) {
  // A missing visible character takes 0.6 em: with a 2048-unit em, ScaleForEm(1) is 1/2048 and the
  // box is 1229 units.
  if (glyph.face == nullptr) return glyph.box ? std::llround(0.6 / ScaleForEm(1)) : 0;
  if (glyph.face == this) return Advance(glyph.glyph);
  return std::llround(glyph.face->Advance(glyph.glyph) * fallback_units_);
}

int FontFace::Advance(int glyph) {
  if (glyph < 0 || glyph >= info_->font.numGlyphs) return 0;
  // Sized to the face's glyph count on first use; glyph indices outside it have no advance.
  if (advances_.empty()) advances_.assign(static_cast<std::size_t>(info_->font.numGlyphs), -1);
  int& slot = advances_[static_cast<std::size_t>(glyph)];
  if (slot < 0) {
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &leftBearing);
    // Negative advances become 0, which also keeps the -1 sentinel out of the cache.
    slot = advance < 0 ? 0 : advance;
  }
  return slot;
}

int FontFace::LookUpKerning(int leftGlyph, int rightGlyph) const {
  // 4096 slots, each holding the last pair hashed to it; a new pair simply overwrites whatever was
  // there.
  if (kerning_.empty()) kerning_.resize(std::size_t{1} << kKerningSlotBits);
  const std::uint64_t pair = KerningPair(leftGlyph, rightGlyph);
  KerningSlot& slot = kerning_[KerningSlotOf(pair)];
  slot.pair = pair;
  slot.value = stbtt_GetGlyphKernAdvance(&info_->font, leftGlyph, rightGlyph);
  return slot.value;
}

long long FontFace::MeasureUnits(std::u32string_view text) {
  long long units = 0;
  int previous = 0;
  for (char32_t character : text) {
    const Resolved resolved = Resolve(character);
    if (resolved.face != this) {  // kerning pairs live within one face
      units += AdvanceUnits(resolved);
      // Resetting previous to 0 means no kerning is applied across a character drawn by another
      // face.
      previous = 0;
      continue;
    }
    if (previous != 0) units += Kerning(previous, resolved.glyph);
    units += Advance(resolved.glyph);
    previous = resolved.glyph;
  }
  return units;
}

FontFace::LineUnits FontFace::MeasureLine(std::u32string_view text) {
  // As MeasureUnits, character by character; a span leaves out the kerning of the pair that
  // crosses its start.
  LineUnits line;
  // One entry more than characters: entry i holds totals before character i, the last entry the
  // whole line.
  line.advances_.resize(text.size() + 1);
  line.kerning_.resize(text.size() + 1);
  long long advances = 0;
  long long kerning = 0;
  int previous = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    line.advances_[i] = advances;
    const char32_t character = text[i];
    // The common case without calls: a character of this face met before.
    if (character < kDirectCharacters && !direct_indices_.empty()) {
      const int glyph = direct_indices_[character];
      // A zero glyph or an uncached advance takes the slow path through Resolve, which also fills
      // the caches for next time.
      if (glyph > 0 && static_cast<std::size_t>(glyph) < advances_.size() &&
          advances_[static_cast<std::size_t>(glyph)] >= 0) {
        if (previous != 0) kerning += Kerning(previous, glyph);
        advances += advances_[static_cast<std::size_t>(glyph)];
        previous = glyph;
        // kerning_[i] includes the pair that ends at character i.
        line.kerning_[i] = kerning;
        continue;
      }
    }
    const Resolved resolved = Resolve(character);
    if (resolved.face != this) {
      advances += AdvanceUnits(resolved);
      previous = 0;
    } else {
      if (previous != 0) kerning += Kerning(previous, resolved.glyph);
      advances += Advance(resolved.glyph);
      previous = resolved.glyph;
    }
    line.kerning_[i] = kerning;
  }
  line.advances_[text.size()] = advances;
  line.kerning_[text.size()] = kerning;
  return line;
}

long long FontFace::LineUnits::SpanUnits(std::size_t begin, std::size_t end) const {
  if (end <= begin) return 0;
  // kerning_[end - 1] - kerning_[begin] keeps the pairs ending at begin + 1 through end - 1,
  // leaving out the pair ending at begin; for one character, both terms are kerning_[begin] and
  // cancel.
  return advances_[end] - advances_[begin] + kerning_[end - 1] - kerning_[begin];
}

const GlyphImage& FontFace::Glyph(int glyph, float pixelSize, int phase) {
  // A form uses a handful of sizes; something that animates a font size must not grow the
  // cache without end, so past a limit it starts afresh.
  constexpr std::size_t kMostSizes = 32;
  // Clearing drops the masks of every size, so any reference returned earlier no longer points at
  // a cached mask.
  if (glyphs_.size() >= kMostSizes && glyphs_.find(pixelSize) == glyphs_.end()) glyphs_.clear();
  auto& sizeCache = glyphs_[pixelSize];
  const std::uint32_t key =
      static_cast<std::uint32_t>(glyph) * kSubpixelPhases + static_cast<std::uint32_t>(phase);
  auto found = sizeCache.find(key);
  if (found != sizeCache.end()) return found->second;

  GlyphImage image;
  const float scale = ScaleForEm(pixelSize);
  // The phase shifts the outline right by quarters of a pixel before rasterising.
  const float shift = static_cast<float>(phase) / kSubpixelPhases;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBoxSubpixel(&info_->font, glyph, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
  // An empty box, as for a space, leaves a zero-sized image with no coverage, which is cached all
  // the same.
  if (x1 > x0 && y1 > y0) {
    image.width = x1 - x0;
    image.height = y1 - y0;
    image.left = x0;
    image.top = y0;
    image.coverage.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    stbtt_MakeGlyphBitmapSubpixel(&info_->font, image.coverage.data(), image.width, image.height,
                                  image.width, scale, scale, shift, 0, glyph);
  }
  return sizeCache.emplace(key, std::move(image)).first->second;
}

}  // namespace dw
