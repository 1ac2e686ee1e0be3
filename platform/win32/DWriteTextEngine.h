// The text engine of Windows: DirectWrite (loaded at run time) with the system's own font
// fallback per script, shaping, bidi levels and line-break opportunities from its analyser.
// Runs are put in visual order and lines broken here rather than by IDWriteTextLayout,
// whose order of right-to-left runs split by fallback is wrong under Wine. DirectWrite is
// started by the first call that needs it, never at construction (the DLL's load).
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/TextEngine.h"
#include "platform/win32/DWriteFaceTable.h"

namespace dw {

class DWriteTextEngine : public TextEngine {
 public:
  bool Layout(const TextParagraph& paragraph, TextLayoutResult& result) override;
  bool Metrics(const TextFontSpec& font, float scale, TextLayoutResult& metrics) override;
  bool Rasterize(std::uint32_t face, std::uint32_t glyph, float pixelSize, float subpixelX,
                 GlyphCoverage& mask) override;

  // The UI font of a family: the face GDI picks for it, and where the system's fallback
  // starts from for the characters that face lacks.
  struct BaseFont {
    std::uint32_t face = 0;     // the primary face's id
    bool notdefHasInk = false;  // the primary face's .notdef draws a box
    float notdefAdvance = 0;    // in ems
    // A family of the system's collection and a weight, looked up in the collection on the
    // first character the primary face lacks. Empty: no fallback.
    bool fallbackResolved = false;
    std::wstring fallbackFamily;
    DWRITE_FONT_WEIGHT fallbackWeight = DWRITE_FONT_WEIGHT_NORMAL;
  };
  // Null when neither DirectWrite nor a face of the family can be found.
  BaseFont* Resolve(const TextFontSpec& font);

 private:
  // The faces are never released: see LoadDWrite.
  DWriteFaceTable& faces_ = *new DWriteFaceTable;
  std::map<std::pair<std::u16string, bool>, BaseFont> bases_;
};

}  // namespace dw
