// The native build's text engine: fonts per script from the project's fontconfig file,
// ICU for bidirectional order, grapheme clusters and line breaking, HarfBuzz for shaping,
// FreeType for rasterising.
#pragma once

#include <memory>
#include <string>

#include "platform/TextEngine.h"

struct hb_buffer_t;
struct UBreakIterator;

namespace dw::native {

class NativeFontCollection;

class HarfBuzzTextEngine : public TextEngine {
 public:
  // The project's fontconfig file (platform/native/fonts), as the build knows it.
  static const char* DefaultConfigFile();

  // With the project's fonts: the fonts are read once per process and shared by every
  // engine made so (the simulated platform makes one per test).
  HarfBuzzTextEngine();
  // With the fonts of another fontconfig file, read for this engine alone.
  explicit HarfBuzzTextEngine(const std::string& configFile);
  ~HarfBuzzTextEngine() override;

  bool Layout(const TextParagraph& paragraph, TextLayoutResult& result) override;
  bool Metrics(const TextFontSpec& font, float scale, TextLayoutResult& metrics) override;
  bool Rasterize(std::uint32_t face, std::uint32_t glyph, float pixelSize, float subpixelX,
                 GlyphCoverage& mask) override;

 private:
  // The kept iterator of the type (UBreakIteratorType), opened on first use; null when ICU
  // cannot open one (then every code unit is a boundary).
  static UBreakIterator* Iterator(UBreakIterator*& kept, int type);

  std::shared_ptr<NativeFontCollection> fonts_;
  hb_buffer_t* buffer_ = nullptr;
  UBreakIterator* graphemes_ = nullptr;
  UBreakIterator* line_breaks_ = nullptr;
};

}  // namespace dw::native
