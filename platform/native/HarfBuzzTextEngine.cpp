/*
 * Implements the text engine with HarfBuzz shaping, ICU bidi levels and break iterators, and
 * FreeType coverage masks, over faces from a NativeFontCollection. Layout splits the text at CR,
 * LF and CRLF into paragraphs. For each one, a ParagraphShaper gives every code unit a bidi level,
 * a face from the family's chain and a script, and shapes runs of equal level, face and script.
 * With wrap, the whole paragraph is shaped once for per-unit advances, line ends are chosen by
 * width, and each line is shaped again and put in visual order. The engine reuses one HarfBuzz
 * buffer and its two break iterators across calls.
 */
#include "platform/native/HarfBuzzTextEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/native/NativeFontCollection.h"

#ifndef DW_FONTCONFIG_FILE
// The fontconfig file of the collection shared by default-made engines; a build may define another
// path.
#define DW_FONTCONFIG_FILE "platform/native/fonts/duskwizard-fonts.conf"
#endif

namespace dw::native {

namespace {

// Sentinels stored in faces_, negative so they differ from any face id cast to int32.
constexpr std::int32_t kNoFace = -1;     // no font has it: drawn as a box
constexpr std::int32_t kInvisible = -2;  // a control or default-ignorable: takes no room

// The largest em a paragraph is laid out at: beyond it positions stop being meaningful.
constexpr float kLargestPixelSize = 4096;

// The code point at i; a lone surrogate stays itself (no font has it: a box).
char32_t CodePointAt(std::u16string_view text, std::size_t i, std::size_t& units) {
  const char16_t unit = text[i];
  units = 1;
  // Example: units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, with units set to 2.
  if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
      text[i + 1] <= 0xDFFF) {
    units = 2;
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
           (static_cast<char32_t>(text[i + 1]) - 0xDC00);
  }
  return unit;
}

bool IsInvisible(char32_t c) {
  // C0 controls, DEL and C1 controls take no room; tab is among them, so it is never drawn.
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return true;
  if (c < 0xAD) return false;  // the common case without a property lookup
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// The spaces dropped at the end of a line (not the no-break ones).
bool IsTrimmedSpace(char16_t c) {
  // Space, ideographic space, ogham space mark, U+2000 to U+200A except figure space, medium
  // mathematical space and tab; U+00A0 and U+202F are kept.
  return c == 0x20 || c == 0x3000 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) ||
         c == 0x205F || c == 0x09;
}

// Measurements add up in a different order than a whole-line measure, so a text laid out in
// a box exactly its own width must not wrap because of rounding.
bool Fits(float width, float maxWidth) {
  // Example: maxWidth 200 accepts widths up to 200 + 0.01 + 0.002 = 200.012.
  return width <= maxWidth + 0.01f + maxWidth * 1e-5f;
}

// An ICU break iterator of the engine's, set to one paragraph. Opening one costs far more
// than setting its text, so the engine keeps one of each kind.
class Breaks {
 public:
  // A null iterator, or one whose text cannot be set, is dropped, and Following then steps one
  // code unit at a time.
  Breaks(UBreakIterator* iterator, std::u16string_view text) : iterator_(iterator) {
    if (iterator_ == nullptr) return;
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator_, text.data(), static_cast<std::int32_t>(text.size()), &status);
    if (U_FAILURE(status)) iterator_ = nullptr;
  }
  Breaks(const Breaks&) = delete;
  Breaks& operator=(const Breaks&) = delete;
  // The first boundary after `from`, or `size` when there is none.
  std::size_t Following(std::size_t from, std::size_t size, bool* hard = nullptr) const {
    if (hard != nullptr) *hard = false;
    // Fallback: every code unit is a boundary, and nothing is ever hard.
    if (iterator_ == nullptr) return std::min(from + 1, size);
    const std::int32_t next = ubrk_following(iterator_, static_cast<std::int32_t>(from));
    // UBRK_DONE and a boundary past size both mean the end of the text.
    if (next == UBRK_DONE || static_cast<std::size_t>(next) > size) return size;
    // Mandatory breaks carry a rule status at or above UBRK_LINE_HARD; only the line iterator's
    // callers ask for this flag.
    if (hard != nullptr) *hard = ubrk_getRuleStatus(iterator_) >= UBRK_LINE_HARD;
    return static_cast<std::size_t>(next);
  }

 private:
  UBreakIterator* iterator_ = nullptr;
};

// A stretch of one level, face and script; width is the sum of its glyph advances, boxes included.
struct Run {
  std::uint8_t level = 0;
  std::vector<PositionedGlyph> glyphs;  // visual order within the run, x from its start
  float width = 0;
};

// One paragraph (no line breaks inside): what is known of each of its code units.
class ParagraphShaper {
 public:
  // The shaper keeps references to fonts, chain and the text view, which must outlive it; the
  // per-unit arrays start at the base level, invisible and Common, and are then resolved.
  ParagraphShaper(NativeFontCollection& fonts, const NativeFontCollection::Chain& chain,
                  hb_buffer_t* buffer, UBreakIterator* graphemes, std::u16string_view text,
                  std::size_t offset, float pixelSize, TextDirection direction)
      : fonts_(fonts),
        chain_(chain),
        buffer_(buffer),
        text_(text),
        offset_(offset),
        pixel_size_(pixelSize),
        graphemes_(graphemes, text) {
    const std::size_t n = text.size();
    levels_.assign(n, direction == TextDirection::RightToLeft ? 1 : 0);
    faces_.assign(n, kInvisible);
    scripts_.assign(n, HB_SCRIPT_COMMON);
    ResolveLevels(direction);
    ResolveFacesAndScripts();
  }

  std::size_t Size() const { return text_.size(); }
  std::u16string_view Text() const { return text_; }
  const Breaks& Graphemes() const { return graphemes_; }

  // Runs of [begin, end) in logical order, shaped.
  std::vector<Run> Shape(std::size_t begin, std::size_t end, std::vector<float>* advances) {
    std::vector<Run> runs;
    std::size_t i = begin;
    while (i < end) {
      std::size_t j = i + 1;
      while (j < end && levels_[j] == levels_[i] && faces_[j] == faces_[i] &&
             scripts_[j] == scripts_[i]) {
        ++j;
      }
      // Invisible runs give no glyphs and no advance but still split their neighbours: in "a\tb",
      // a and b are shaped as two runs.
      if (faces_[i] != kInvisible) runs.push_back(ShapeRun(i, j, advances));
      i = j;
    }
    return runs;
  }

 private:
  void ResolveLevels(TextDirection direction) {
    // levels_ already holds the base level, so ICU is opened only for a right-to-left base or when
    // some unit is at or above U+0590.
    bool needsBidi = direction == TextDirection::RightToLeft;
    for (char16_t unit : text_) {
      // Below the Hebrew block nothing is right-to-left, but the bidi controls.
      if (unit >= 0x0590) {
        needsBidi = true;
        break;
      }
    }
    // On any ICU failure every unit keeps the base level.
    if (!needsBidi || text_.empty()) return;
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(static_cast<std::int32_t>(text_.size()), 0, &status);
    if (U_FAILURE(status) || bidi == nullptr) return;
    ubidi_setPara(bidi, text_.data(), static_cast<std::int32_t>(text_.size()),
                  direction == TextDirection::RightToLeft ? 1 : 0, nullptr, &status);
    const UBiDiLevel* levels = U_SUCCESS(status) ? ubidi_getLevels(bidi, &status) : nullptr;
    if (U_SUCCESS(status) && levels != nullptr) {
      for (std::size_t i = 0; i < text_.size(); ++i) {
        // Deeper than any real text nests: the levels are kept small for the ordering.
        levels_[i] = std::min<std::uint8_t>(levels[i], 125);
      }
    }
    ubidi_close(bidi);
  }

  // The face of each grapheme cluster: the first face of the chain with every visible
  // character of it, else the first with its first visible character, else none (a box).
  void ResolveFacesAndScripts() {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    // current carries the last resolved script forward to Common, Inherited and Unknown characters
    // after it.
    hb_script_t current = HB_SCRIPT_COMMON;
    std::size_t firstResolved = text_.size();  // Common text before it takes its script
    std::size_t start = 0;
    while (start < text_.size()) {
      // Every unit of a grapheme cluster gets the same face, so a cluster is never split between
      // fonts.
      const std::size_t end = graphemes_.Following(start, text_.size());
      std::int32_t face = ChooseFace(start, end);
      for (std::size_t i = start; i < end; ++i) faces_[i] = face;
      for (std::size_t i = start; i < end;) {
        std::size_t units = 1;
        const char32_t c = CodePointAt(text_, i, units);
        hb_script_t script = hb_unicode_script(unicode, c);
        if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
            script == HB_SCRIPT_UNKNOWN) {
          script = current;
        } else {
          current = script;
          if (firstResolved == text_.size()) firstResolved = i;
        }
        // Both units of a surrogate pair get the script.
        for (std::size_t k = 0; k < units; ++k) scripts_[i + k] = script;
        i += units;
      }
      start = end;
    }
    // Characters before the first resolved one take its script: in "(abc" the parenthesis becomes
    // Latin. With no resolved character the whole text stays Common.
    if (firstResolved < text_.size()) {
      for (std::size_t i = 0; i < firstResolved; ++i) scripts_[i] = scripts_[firstResolved];
    }
  }

  std::int32_t ChooseFace(std::size_t begin, std::size_t end) {
    char32_t first = 0;
    bool any = false;
    for (std::size_t i = begin; i < end;) {
      std::size_t units = 1;
      const char32_t c = CodePointAt(text_, i, units);
      if (!IsInvisible(c)) {
        if (!any) first = c;
        any = true;
      }
      i += units;
    }
    // A cluster made only of controls and ignorables takes no room.
    if (!any) return kInvisible;
    // The common case: one character the UI face has.
    if (end - begin == 1 && !chain_.empty() && first < 0x80 &&
        fonts_.Covers(chain_.front(), first)) {
      return static_cast<std::int32_t>(chain_.front());
    }
    // coversFirst holds the earliest face in chain order that has the first visible character but
    // not the whole cluster.
    std::int32_t coversFirst = kNoFace;
    for (std::uint32_t id : chain_) {
      // A face without the first visible character is never chosen, even if it has all the rest.
      if (!fonts_.Covers(id, first)) continue;
      bool all = true;
      for (std::size_t i = begin; i < end && all;) {
        std::size_t units = 1;
        const char32_t c = CodePointAt(text_, i, units);
        if (!IsInvisible(c) && !fonts_.Covers(id, c)) all = false;
        i += units;
      }
      if (fonts_.Get(id) == nullptr) continue;  // a file that cannot be loaded
      if (all) return static_cast<std::int32_t>(id);
      if (coversFirst == kNoFace) coversFirst = static_cast<std::int32_t>(id);
    }
    return coversFirst;
  }

  Run ShapeRun(std::size_t begin, std::size_t end, std::vector<float>* advances) {
    Run run;
    run.level = levels_[begin];
    const bool rtl = (run.level & 1) != 0;
    if (faces_[begin] == kNoFace) {
      // A box is 0.6 em wide, rounded, and at least one pixel: at 16 px, round(9.6) gives 10.
      const float boxAdvance = std::max(1.0f, std::round(pixel_size_ * 0.6f));
      for (std::size_t i = begin; i < end;) {
        // One box per grapheme cluster, cut at the run's end.
        const std::size_t next = std::min(end, graphemes_.Following(i, text_.size()));
        run.glyphs.push_back(
            {0, kMissingGlyphBox, 0, 0, boxAdvance, static_cast<std::uint32_t>(offset_ + i)});
        if (advances != nullptr) (*advances)[i] += boxAdvance;
        i = next;
      }
      // Boxes are pushed in logical order; an odd level reverses them into visual order, which
      // HarfBuzz already does for its right-to-left output.
      if (rtl) std::reverse(run.glyphs.begin(), run.glyphs.end());
    } else {
      const auto faceId = static_cast<std::uint32_t>(faces_[begin]);
      NativeFontCollection::Face* face = fonts_.Get(faceId);
      hb_font_t* font = face->shaper;
      // HarfBuzz works in 26.6 fixed point here: a 16 px em gives scale 1024, and every position
      // is divided by 64 on the way out.
      const int scale = static_cast<int>(std::lround(pixel_size_ * 64));
      hb_font_set_scale(font, scale, scale);
      hb_buffer_clear_contents(buffer_);
      // The whole paragraph is added as context with only [begin, end) shaped, so letters at a run
      // edge join with their neighbours; the clusters are then paragraph indices.
      hb_buffer_add_utf16(buffer_, reinterpret_cast<const std::uint16_t*>(text_.data()),
                          static_cast<int>(text_.size()), static_cast<unsigned>(begin),
                          static_cast<int>(end - begin));
      hb_buffer_set_direction(buffer_, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      hb_buffer_set_script(buffer_, scripts_[begin]);
      static const hb_language_t undetermined = hb_language_from_string("und", -1);
      hb_buffer_set_language(buffer_, undetermined);
      // Beginning-of-text and end-of-text flags are set only where the run touches the paragraph's
      // ends.
      hb_buffer_set_flags(
          buffer_, static_cast<hb_buffer_flags_t>((begin == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                                  (end == text_.size() ? HB_BUFFER_FLAG_EOT : 0)));
      hb_shape(font, buffer_, nullptr, 0);
      unsigned count = 0;
      const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
      const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
      run.glyphs.reserve(count);
      float pen = 0;
      for (unsigned g = 0; g < count; ++g) {
        const float advance = static_cast<float>(positions[g].x_advance) / 64;
        // HarfBuzz's y offset points up, while PositionedGlyph's y points down, hence the sign.
        run.glyphs.push_back({faceId, infos[g].codepoint,
                              pen + static_cast<float>(positions[g].x_offset) / 64,
                              -static_cast<float>(positions[g].y_offset) / 64, advance,
                              static_cast<std::uint32_t>(offset_ + infos[g].cluster)});
        // Only clusters inside the advances vector are counted.
        if (advances != nullptr && infos[g].cluster < advances->size()) {
          (*advances)[infos[g].cluster] += advance;
        }
        pen += advance;
      }
    }
    for (const PositionedGlyph& glyph : run.glyphs) run.width += glyph.advance;
    return run;
  }

  NativeFontCollection& fonts_;
  const NativeFontCollection::Chain& chain_;
  hb_buffer_t* buffer_;
  std::u16string_view text_;
  std::size_t offset_;  // of the paragraph in the whole text
  float pixel_size_;
  Breaks graphemes_;
  std::vector<std::uint8_t> levels_;
  std::vector<std::int32_t> faces_;
  std::vector<hb_script_t> scripts_;
};

// Runs from logical to visual order by their levels (rule L2 of the bidi algorithm).
void OrderVisually(std::vector<Run>& runs) {
  // Example: runs at levels 0,1,2,1. At level 2 the lone run stays; at level 1 runs 1..3 reverse,
  // so the visual order is runs 0,3,2,1.
  std::uint8_t highest = 0;
  std::uint8_t lowestOdd = 255;
  for (const Run& run : runs) {
    highest = std::max(highest, run.level);
    if (run.level & 1) lowestOdd = std::min(lowestOdd, run.level);
  }
  // No odd level means all left-to-right: the logical order is already visual.
  if (lowestOdd == 255) return;
  for (int level = highest; level >= lowestOdd; --level) {
    std::size_t i = 0;
    while (i < runs.size()) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < runs.size() && runs[j].level >= level) ++j;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                   runs.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
}

}  // namespace

// The path compiled in through DW_FONTCONFIG_FILE.
const char* HarfBuzzTextEngine::DefaultConfigFile() {
  return DW_FONTCONFIG_FILE;
}

HarfBuzzTextEngine::HarfBuzzTextEngine() : buffer_(hb_buffer_create()) {
  // Every default-made engine shares this one collection, built on first use; an engine given a
  // config file gets its own.
  static const std::shared_ptr<NativeFontCollection> shared =
      std::make_shared<NativeFontCollection>(DefaultConfigFile());
  fonts_ = shared;
}

HarfBuzzTextEngine::HarfBuzzTextEngine(const std::string& configFile)
    : fonts_(std::make_shared<NativeFontCollection>(configFile)), buffer_(hb_buffer_create()) {}

HarfBuzzTextEngine::~HarfBuzzTextEngine() {
  hb_buffer_destroy(buffer_);
  if (graphemes_ != nullptr) ubrk_close(graphemes_);
  if (line_breaks_ != nullptr) ubrk_close(line_breaks_);
}

// Opens an iterator of the kind on first need and keeps it in the referenced member. A failed open
// leaves null, and the open is tried again on the next call.
UBreakIterator* HarfBuzzTextEngine::Iterator(UBreakIterator*& kept, int type) {
  if (kept == nullptr) {
    UErrorCode status = U_ZERO_ERROR;
    // The root locale: no dependence on the process's; Thai is broken by dictionary anyway.
    kept = ubrk_open(static_cast<UBreakIteratorType>(type), "root", nullptr, 0, &status);
    if (U_FAILURE(status)) kept = nullptr;
  }
  return kept;
}

bool HarfBuzzTextEngine::Metrics(const TextFontSpec& font, float scale, TextLayoutResult& metrics) {
  // Example: size 16 at scale 1.5 is a 24-pixel em.
  const float pixelSize = font.size * scale;
  // The negated comparisons also reject NaN.
  if (!(pixelSize > 0) || !(pixelSize <= kLargestPixelSize)) return false;
  // The first face of the chain that loads gives the metrics; if none loads, the engine cannot
  // serve this font.
  for (std::uint32_t id : fonts_->ChainFor(font.family, font.bold)) {
    const NativeFontCollection::Face* face = fonts_->Get(id);
    if (face == nullptr) continue;
    // Example: 24 px over 2048 units per em is 0.01171875 pixels per font unit.
    const float perUnit = pixelSize / static_cast<float>(face->unitsPerEm);
    metrics.ascent = static_cast<float>(face->ascender) * perUnit;
    // The descender is negated so that descent comes out positive, as TextLayoutResult wants.
    metrics.descent = -static_cast<float>(face->descender) * perUnit;
    metrics.lineHeight = static_cast<float>(face->height) * perUnit;
    return true;
  }
  return false;
}

bool HarfBuzzTextEngine::Layout(const TextParagraph& paragraph, TextLayoutResult& result) {
  // Lines are cleared first, so a false return leaves no lines; Metrics fills ascent, descent and
  // lineHeight.
  result.lines.clear();
  if (!Metrics(paragraph.font, paragraph.scale, result)) return false;
  const float pixelSize = paragraph.font.size * paragraph.scale;
  const NativeFontCollection::Chain& chain =
      fonts_->ChainFor(paragraph.font.family, paragraph.font.bold);
  const std::u16string_view text = paragraph.text;
  // Empty text has metrics but no lines.
  if (text.empty()) return true;

  // Trims trailing spaces from the range, shapes it, puts its runs in visual order and shifts each
  // glyph by the widths of the runs to its left, so x counts from the line's left edge.
  auto addLine = [&](ParagraphShaper& shaper, std::size_t begin, std::size_t end,
                     std::size_t offset) {
    while (end > begin && IsTrimmedSpace(shaper.Text()[end - 1])) --end;
    TextLayoutLine line;
    line.begin = static_cast<std::uint32_t>(offset + begin);
    line.end = static_cast<std::uint32_t>(offset + end);
    line.ascent = result.ascent;
    line.descent = result.descent;
    std::vector<Run> runs = shaper.Shape(begin, end, nullptr);
    OrderVisually(runs);
    std::size_t count = 0;
    for (const Run& run : runs) count += run.glyphs.size();
    line.glyphs.reserve(count);
    float pen = 0;
    for (const Run& run : runs) {
      for (PositionedGlyph glyph : run.glyphs) {
        glyph.x += pen;
        line.glyphs.push_back(glyph);
      }
      pen += run.width;
    }
    line.width = pen;
    result.lines.push_back(std::move(line));
  };

  std::size_t paragraphStart = 0;
  // i runs up to text.size() so that the last paragraph is closed too. "a\n\nb" gives "a", an
  // empty paragraph and "b"; a trailing newline gives a final empty line.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool atEnd = i == text.size();
    if (!atEnd && text[i] != u'\n' && text[i] != u'\r') continue;
    const std::u16string_view part = text.substr(paragraphStart, i - paragraphStart);
    // A new shaper per paragraph resolves levels, faces and scripts on that text alone, so bidi
    // never reaches across a line break.
    ParagraphShaper shaper(*fonts_, chain, buffer_, Iterator(graphemes_, UBRK_CHARACTER), part,
                           paragraphStart, pixelSize, paragraph.direction);
    // An empty paragraph still makes one line without glyphs, so blank lines keep their place.
    if (!paragraph.wrap || part.empty()) {
      addLine(shaper, 0, part.size(), paragraphStart);
    } else {
      // Widths of spans from the advances of the whole paragraph shaped once; each line
      // is then shaped on its own (letters at a break take their line-end forms).
      std::vector<float> advances(part.size() + 1, 0.0f);
      shaper.Shape(0, part.size(), &advances);
      // before[k] is the width of the first k units, summed in double; the width of [b, e) is
      // before[e] - before[b].
      std::vector<double> before(part.size() + 1, 0.0);
      for (std::size_t k = 0; k < part.size(); ++k) before[k + 1] = before[k] + advances[k];
      // Trailing spaces are left out of the measure, so a space at a break never pushes a line
      // over.
      auto shownWidth = [&](std::size_t begin, std::size_t end) {
        while (end > begin && IsTrimmedSpace(part[end - 1])) --end;
        return static_cast<float>(before[end] - before[begin]);
      };
      const Breaks lineBreaks(Iterator(line_breaks_, UBRK_LINE), part);
      std::size_t lineStart = 0;
      while (lineStart < part.size()) {
        // fitEnd is the furthest break opportunity known to fit; candidate walks the opportunities
        // from lineStart.
        std::size_t fitEnd = lineStart;
        std::size_t candidate = lineStart;
        while (candidate < part.size()) {
          bool hard = false;
          const std::size_t next = lineBreaks.Following(candidate, part.size(), &hard);
          // Example: maxWidth 100, "aaa " ending at width 60 and "bbb" at 120. The first
          // opportunity fits and the second does not, so the line is "aaa " and addLine trims its
          // space.
          if (!Fits(shownWidth(lineStart, next), paragraph.maxWidth)) {
            if (fitEnd == lineStart) {
              // Nothing fits before the first opportunity: break between grapheme
              // clusters, at least one per line so that every line makes progress.
              const Breaks& graphemes = shaper.Graphemes();
              fitEnd = graphemes.Following(lineStart, part.size());
              // More clusters are added while the line still fits and they stay before the
              // overflowing opportunity.
              for (std::size_t g = fitEnd; g < next;) {
                const std::size_t after = graphemes.Following(g, part.size());
                if (after > next || !Fits(shownWidth(lineStart, after), paragraph.maxWidth)) break;
                fitEnd = g = after;
              }
            }
            break;
          }
          fitEnd = candidate = next;
          // A mandatory break ends the line even when more would fit.
          if (hard) break;
        }
        addLine(shaper, lineStart, fitEnd, paragraphStart);
        // Spaces after a break are skipped, so they belong to no line.
        lineStart = fitEnd;
        while (lineStart < part.size() && IsTrimmedSpace(part[lineStart])) ++lineStart;
      }
    }
    // CR followed by LF is one break: the LF is stepped over so it does not open an empty
    // paragraph.
    if (!atEnd && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    paragraphStart = i + 1;
  }
  return true;
}

bool HarfBuzzTextEngine::Rasterize(std::uint32_t faceId, std::uint32_t glyph, float pixelSize,
                                   float subpixelX, GlyphCoverage& mask) {
  // The mask is reset first, so every false return leaves it empty.
  mask = GlyphCoverage{};
  NativeFontCollection::Face* face = fonts_->Get(faceId);
  if (face == nullptr || !(pixelSize > 0) || !(pixelSize <= kLargestPixelSize)) return false;
  auto ft = static_cast<FT_Face>(face->rasteriser);
  // Glyph ids beyond the face's glyph count are refused, kMissingGlyphBox among them.
  if (glyph >= static_cast<std::uint32_t>(ft->num_glyphs)) return false;
  // A 26.6 char size at 72 dpi makes one point one pixel: a 24 px em is passed as 1536.
  if (FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72) != 0) {
    return false;
  }
  // The subpixel shift goes in as a 26.6 x translation: 0.25 becomes 16.
  FT_Vector shift{static_cast<FT_Pos>(std::lround(std::clamp(subpixelX, 0.0f, 1.0f) * 64)), 0};
  FT_Set_Transform(ft, nullptr, &shift);
  // Without hinting or embedded bitmaps, the mask follows the outline at exactly the asked size
  // and shift.
  const bool loaded = FT_Load_Glyph(ft, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
                      FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0;
  // The transform is cleared again, so it does not stay on the face for its next use.
  FT_Set_Transform(ft, nullptr, nullptr);
  if (!loaded) return false;
  const FT_Bitmap& bitmap = ft->glyph->bitmap;
  // Other pixel modes are not copied; an empty bitmap, such as a space's, counts as success with
  // an empty mask.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return bitmap.width == 0 || bitmap.rows == 0;
  mask.width = static_cast<int>(bitmap.width);
  mask.height = static_cast<int>(bitmap.rows);
  mask.left = ft->glyph->bitmap_left;
  // FreeType's bitmap_top is measured upward from the baseline; negated, it is the downward offset
  // of the first row.
  mask.top = -ft->glyph->bitmap_top;
  mask.coverage.resize(static_cast<std::size_t>(mask.width) * mask.height);
  // Rows are copied one at a time because the bitmap's pitch may be larger than its width.
  for (int y = 0; y < mask.height; ++y) {
    std::memcpy(&mask.coverage[static_cast<std::size_t>(y) * mask.width],
                bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch,
                static_cast<std::size_t>(mask.width));
  }
  return true;
}

}  // namespace dw::native
