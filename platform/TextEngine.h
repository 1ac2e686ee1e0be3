// The system's text engine: turns a paragraph of UTF-16 text into lines of positioned glyphs
// (a font per script, shaping, bidirectional order, Unicode line breaking) and rasterises one
// glyph into a coverage mask. The toolkit lays out and caches through this seam; it knows
// nothing of scripts. Every call is made on the form's (GUI) thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

// The paragraph's base direction (the unicode bidi algorithm's paragraph level).
enum class TextDirection : std::uint8_t { LeftToRight, RightToLeft };

struct TextFontSpec {
  std::u16string family = u"Segoe UI";  // the form's families: "Segoe UI", "Segoe UI Light" ...
  float size = 16;                      // em height, device-independent pixels
  bool bold = false;
};

struct TextParagraph {
  // Any UTF-16: unpaired surrogates, noncharacters and controls included (they never stop
  // the rest of the text from showing). Only valid during the call.
  std::u16string_view text;
  TextFontSpec font;
  float scale = 1;     // physical pixels per device-independent pixel
  bool wrap = false;   // break lines to fit maxWidth
  float maxWidth = 0;  // physical pixels; only read when wrap
  TextDirection direction = TextDirection::LeftToRight;
};

// A glyph id that stands for "no font has this character": the toolkit draws a box
// outline of the glyph's advance, as high as the primary face's cap height. An engine that
// draws the primary face's own .notdef glyph instead returns that as an ordinary glyph.
constexpr std::uint32_t kMissingGlyphBox = 0xFFFFFFFFu;

struct PositionedGlyph {
  std::uint32_t face = 0;     // the engine's id of the face (see TextEngine); 0 with the box
  std::uint32_t glyph = 0;    // glyph id in that face, or kMissingGlyphBox
  float x = 0;                // pen position plus the glyph's x offset, from the line's left
                              // edge, physical pixels
  float y = 0;                // the glyph's y offset from the baseline, physical pixels,
                              // positive downwards
  float advance = 0;          // physical pixels (a mark's is usually 0)
  std::uint32_t cluster = 0;  // code-unit index in the paragraph of its cluster's first unit
};

struct TextLayoutLine {
  std::uint32_t begin = 0;  // code units [begin, end) of the paragraph shown on this line:
  std::uint32_t end = 0;    // line breaks and the spaces at a wrap point are left out
  float width = 0;          // physical pixels from the first glyph's pen to the last's end
  float ascent = 0;         // physical pixels above the baseline (positive)
  float descent = 0;        // physical pixels below the baseline (positive)
  std::vector<PositionedGlyph> glyphs;  // visual order, left to right
};

struct TextLayoutResult {
  // "\r\n", "\n" and "\r" end a line. With wrap, a line ends at the last Unicode line-break
  // opportunity that fits (never before closing punctuation, between ideographs, Thai
  // between words), spaces at the break are dropped; a cluster sequence wider than a line
  // breaks between grapheme clusters, at least one cluster per line. Empty text: no lines.
  std::vector<TextLayoutLine> lines;
  // The primary face's metrics at this size, physical pixels: lines are this far apart
  // (so a paragraph's lines are evenly spaced, whatever fallback faces they use).
  float ascent = 0;
  float descent = 0;     // positive
  float lineHeight = 0;  // ascent + descent + line gap
};

// An 8-bit coverage mask placed relative to the pen's whole pixel on the baseline.
struct GlyphCoverage {
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen's whole pixel to the mask's first column
  int top = 0;   // from the baseline to the mask's first row (negative: above)
  std::vector<std::uint8_t> coverage;  // width * height, row by row
};

class TextEngine {
 public:
  TextEngine() : serial_(NextSerial()) {}
  virtual ~TextEngine() = default;
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // Different for every engine made in the process (a new engine may take an old one's
  // address): the toolkit's caches of layouts and masks belong to one serial.
  std::uint64_t Serial() const { return serial_; }

  // Lays the paragraph out. False when the engine cannot serve this font at all (no face
  // could be loaded): the toolkit then draws with its own fallback renderer. Never throws
  // for bad text.
  virtual bool Layout(const TextParagraph& paragraph, TextLayoutResult& result) = 0;

  // The primary face's metrics for the font at the scale (as TextLayoutResult's), without
  // laying out any text. False as Layout.
  virtual bool Metrics(const TextFontSpec& font, float scale, TextLayoutResult& metrics) = 0;

  // The glyph of a face id that a Layout returned, at pixelSize (the em in physical pixels,
  // font.size * scale) with its pen moved right by subpixelX (0 <= subpixelX < 1; the toolkit
  // asks in quarters of a pixel). False (and an empty mask) for an unknown face or glyph.
  virtual bool Rasterize(std::uint32_t face, std::uint32_t glyph, float pixelSize, float subpixelX,
                         GlyphCoverage& mask) = 0;

 private:
  static std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
  }
  std::uint64_t serial_;
};

}  // namespace dw
