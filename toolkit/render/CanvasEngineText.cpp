// Text on the canvas through the platform's text engine: lines of positioned glyphs in
// visual order, masks rasterised at the physical pixel size in quarter-pixel phases.
#include <algorithm>
#include <cmath>

#include "platform/Platform.h"
#include "toolkit/render/Canvas.h"
#include "toolkit/render/EngineText.h"
#include "toolkit/render/PixelBlend.h"

namespace dw {

namespace {

// The start of a long one-line text that can reach into a box of the width, from its left
// end: a status line may be a hundred thousand characters long, of which a few dozen show.
// Generous (no character is narrower than an eighth of an em but marks and invisible ones)
// and cut at a space where one is near. The whole text when it has more than one line.
std::u16string_view VisiblePrefix(const std::u16string& text, double boxPixels, double pixelSize) {
  const double ems = pixelSize > 0 ? boxPixels / pixelSize : 0;
  const std::size_t most = 256 + static_cast<std::size_t>(std::min(ems, 1e6) * 8);
  if (text.size() <= most + 256) return text;
  if (text.find_first_of(u"\r\n") != std::u16string::npos) return text;
  std::size_t cut = most;
  while (cut < most + 256 && text[cut] != u' ') ++cut;
  // Never between the halves of a surrogate pair.
  if (text[cut] >= 0xDC00 && text[cut] <= 0xDFFF) ++cut;
  return std::u16string_view(text).substr(0, cut);
}

}  // namespace

bool Canvas::DrawEngineText(const RectF& box, const std::u16string& text, const Font& font,
                            std::uint32_t argb, unsigned alpha, const PixelRect& clip,
                            TextAlign align, bool wordWrap) {
  TextEngine* engine = CurrentPlatform().text;
  if (engine == nullptr) return false;
  EngineTextCache& cache = EngineText();
  const float pixelSize = font.Spec().size * scale_;
  // Only a left-aligned single line can be cut: the others place text by its whole width.
  const std::u16string_view shown =
      !wordWrap && align == TextAlign::Leading && text_direction_ == TextDirection::LeftToRight
          ? VisiblePrefix(text, Physical(box.Width()), pixelSize)
          : std::u16string_view(text);
  const TextLayoutResult* layout =
      shown.size() == text.size()
          ? cache.Layout(*engine, text, font.Spec(), scale_, wordWrap,
                         static_cast<float>(Physical(box.Width())), text_direction_)
          : cache.Layout(*engine, std::u16string(shown), font.Spec(), scale_, wordWrap,
                         static_cast<float>(Physical(box.Width())), text_direction_);
  if (layout == nullptr) return false;

  const double lineHeight = layout->lineHeight / scale_;  // device-independent pixels
  const double top =
      box.Top + (box.Height() - lineHeight * static_cast<double>(layout->lines.size())) / 2;
  // No glyph reaches two ems from its baseline.
  const int em = 2 * static_cast<int>(std::ceil(pixelSize)) + 1;

  for (std::size_t i = 0; i < layout->lines.size(); ++i) {
    const TextLayoutLine& line = layout->lines[i];
    const int baseline =
        PixelEdge(top + lineHeight * static_cast<double>(i) + layout->ascent / scale_);
    if (baseline + em <= clip.Top || baseline - em >= clip.Bottom) continue;

    const double width = line.width / scale_;
    double left = box.Left;
    if (align == TextAlign::Center) left += (box.Width() - width) / 2;
    if (align == TextAlign::Trailing) left += box.Width() - width;
    const double origin = Physical(left);

    for (const PositionedGlyph& glyph : line.glyphs) {
      const double x = origin + glyph.x;
      if (x - em >= clip.Right || x + glyph.advance + em <= clip.Left) continue;
      const int y = baseline + static_cast<int>(std::lround(glyph.y));
      if (glyph.glyph == kMissingGlyphBox) {
        DrawMissingGlyphBox(x, y, glyph.advance, pixelSize, clip, argb, alpha);
        continue;
      }
      int whole = static_cast<int>(std::floor(x));
      int phase = static_cast<int>((x - whole) * EngineTextCache::kSubpixelPhases + 0.5);
      if (phase == EngineTextCache::kSubpixelPhases) {
        ++whole;
        phase = 0;
      }
      const GlyphCoverage& mask = cache.Glyph(*engine, glyph.face, glyph.glyph, pixelSize, phase);
      if (mask.width == 0) continue;
      BlendGlyph(mask.coverage, mask.width, mask.height, mask.left, mask.top, whole, y, clip, argb,
                 alpha);
    }
  }
  return true;
}

void Canvas::BlendGlyph(const std::vector<std::uint8_t>& coverage, int width, int height, int left,
                        int top, int penX, int baseline, const PixelRect& clip, std::uint32_t argb,
                        unsigned alpha) {
  const PixelRect mask{penX + left, baseline + top, penX + left + width, baseline + top + height};
  const PixelRect visible = mask.Intersect(clip);
  if (visible.IsEmpty()) return;
  for (int y = visible.Top; y < visible.Bottom; ++y) {
    const std::uint8_t* row =
        &coverage[static_cast<std::size_t>(y - mask.Top) * width + (visible.Left - mask.Left)];
    blend::BlendCoverageRow(&pixels_[static_cast<std::size_t>(y) * width_ + visible.Left], row,
                            visible.Right - visible.Left, argb, alpha);
  }
}

void Canvas::DrawMissingGlyphBox(double x, int baseline, double advance, double pixelSize,
                                 const PixelRect& clip, std::uint32_t argb, unsigned alpha) {
  const int stroke = std::max(1, static_cast<int>(std::lround(pixelSize / 16)));
  const int left = static_cast<int>(std::lround(x + advance * 0.12));
  const int right =
      std::max(left + 2 * stroke + 1, static_cast<int>(std::lround(x + advance * 0.88)));
  const int top =
      baseline - std::max(2 * stroke + 1, static_cast<int>(std::lround(pixelSize * 0.7)));
  const PixelRect sides[] = {{left, top, right, top + stroke},
                             {left, baseline - stroke, right, baseline},
                             {left, top + stroke, left + stroke, baseline - stroke},
                             {right - stroke, top + stroke, right, baseline - stroke}};
  for (const PixelRect& side : sides) {
    const PixelRect visible = side.Intersect(clip);
    if (visible.IsEmpty()) continue;
    for (int y = visible.Top; y < visible.Bottom; ++y)
      BlendRow(y, visible.Left, visible.Right, argb, alpha);
  }
}

}  // namespace dw
