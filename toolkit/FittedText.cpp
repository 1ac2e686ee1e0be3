/*
 * Fits text into a width-and-height box, or measures the height its lines take at a width. Each
 * public function first tries the platform text engine. If there is no engine or its layout fails,
 * it falls back to the font face: the UTF-16 text is decoded to code points, spans are measured in
 * font units scaled to the em size, and BreakLines splits the lines. Text fits when it needs no
 * more lines than the box holds and no line is wider than the box. Otherwise the last line shown
 * is shortened to end in an ellipsis, and every line after it is dropped.
 */
#include "toolkit/FittedText.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "toolkit/render/EngineText.h"
#include "toolkit/render/Font.h"
#include "toolkit/render/FontFace.h"
#include "toolkit/render/TextLayout.h"
#include "toolkit/render/Utf16.h"

namespace dw {

namespace {

constexpr char32_t kEllipsis = U'\u2026';
// Layout rounding: a line a hair too tall or wide still counts as fitting.
constexpr float kTolerance = 0.5f;

// With the platform's text engine the text is measured as it is drawn: shaped, in a font
// per script, broken at Unicode line-break opportunities.
struct EngineLines {
  std::vector<TextLayoutLine> lines;  // glyphs left out
  float lineHeight = 0;
};

// Returns false when there is no engine or no layout, so the caller falls back to the font-face
// path; on success only each line's bounds and width are copied out.
bool LayOutWithEngine(const std::u16string& text, const Font& font, float width, bool wordWrap,
                      EngineLines& result) {
  TextEngine* engine = CurrentPlatform().text;
  if (engine == nullptr) return false;
  const TextLayoutResult* layout = EngineText().Layout(*engine, text, font.Spec(), 1, wordWrap,
                                                       width, TextDirection::LeftToRight);
  if (layout == nullptr) return false;
  result.lineHeight = layout->lineHeight;
  result.lines.clear();
  for (const TextLayoutLine& line : layout->lines) {
    TextLayoutLine bare;
    bare.begin = line.begin;
    bare.end = line.end;
    bare.width = line.width;
    result.lines.push_back(bare);
  }
  return true;
}

bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::u16string FittedWithEngine(const std::u16string& text, const Font& font, float width,
                                float height, const EngineLines& layout) {
  const float lineHeight = layout.lineHeight;
  if (!(lineHeight > 0) || layout.lines.empty()) return text;
  // Lines the box holds: height 40 and line height 18 give floor(40.5 / 18) = 2; a box shorter
  // than one line still holds one.
  const auto room =
      static_cast<std::size_t>(std::max(1.0f, std::floor((height + kTolerance) / lineHeight)));
  bool fits = layout.lines.size() <= room;
  for (std::size_t i = 0; fits && i < layout.lines.size(); ++i) {
    fits = layout.lines[i].width <= width + kTolerance;
  }
  if (fits) return text;

  // The last line shown keeps the longest start that fits beside the ellipsis.
  const TextLayoutLine& last = layout.lines[std::min(room, layout.lines.size()) - 1];
  const std::u16string kept = text.substr(0, last.begin);
  auto widthUpTo = [&](std::size_t cut) {
    return font.MeasureWidth(text.substr(last.begin, cut - last.begin) + u"\u2026");
  };
  // Binary search with the invariant that the cut at low fits with the ellipsis and the cut at
  // high does not, until they are adjacent.
  std::size_t low = last.begin;  // fits (an empty start always counts)
  std::size_t high = last.end;   // the first cut known not to fit, if any
  // The whole last line fits beside the ellipsis, which happens when the text overflows only by
  // its line count; low equals high, so the search loop is skipped.
  if (widthUpTo(high) <= width + kTolerance) low = high;
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    if (widthUpTo(middle) <= width + kTolerance) {
      low = middle;
    } else {
      high = middle;
    }
  }
  // The cut steps back off a low surrogate so that no surrogate pair is split, then drops trailing
  // spaces before the ellipsis.
  std::size_t cut = low;
  while (cut > last.begin && IsLowSurrogate(text[cut])) --cut;
  while (cut > last.begin && text[cut - 1] == u' ') --cut;
  return kept + text.substr(last.begin, cut - last.begin) + u"\u2026";
}

}  // namespace

float TextHeight(const std::u16string& text, const Font& font, float width, bool wordWrap) {
  if (text.empty() || !(font.Size() > 0)) return 0;
  if (EngineLines layout; LayOutWithEngine(text, font, width, wordWrap, layout)) {
    // Height is the engine's line count times its line height; the font-face path below uses
    // font.LineHeight() instead.
    return static_cast<float>(layout.lines.size()) * layout.lineHeight;
  }
  FontFace* face = font.Face();
  if (!face || text.empty() || !(font.Size() > 0)) return 0;
  const std::u32string characters = DecodeUtf16(text);
  const std::u32string_view all(characters);
  const float unitsToDips = face->ScaleForEm(font.Size());
  const FontFace::LineUnits units = face->MeasureLine(all);
  const MeasureSpan measure = [&](std::size_t begin, std::size_t end) {
    return static_cast<float>(units.SpanUnits(begin, end)) * unitsToDips;
  };
  return static_cast<float>(BreakLines(all, width, wordWrap, measure).size()) * font.LineHeight();
}

std::u16string FittedText(const std::u16string& text, const Font& font, float width, float height,
                          bool wordWrap) {
  if (text.empty() || !(font.Size() > 0) || !(width > 0)) return text;
  if (EngineLines layout; LayOutWithEngine(text, font, width, wordWrap, layout)) {
    return FittedWithEngine(text, font, width, height, layout);
  }
  FontFace* face = font.Face();
  if (!face) return text;
  const float lineHeight = font.LineHeight();
  if (!(lineHeight > 0)) return text;

  std::u32string characters = DecodeUtf16(text);
  // Appending the ellipsis puts it in the same measured run, so its width is the span of the last
  // code point; body excludes it for line breaking.
  characters.push_back(kEllipsis);  // measured with the text: its width is one more span
  const std::u32string_view all(characters);
  const std::u32string_view body = all.substr(0, all.size() - 1);
  const float unitsToDips = face->ScaleForEm(font.Size());
  const FontFace::LineUnits units = face->MeasureLine(all);
  const MeasureSpan measure = [&](std::size_t begin, std::size_t end) {
    return static_cast<float>(units.SpanUnits(begin, end)) * unitsToDips;
  };
  const std::vector<TextLine> lines = BreakLines(body, width, wordWrap, measure);
  const auto room =
      static_cast<std::size_t>(std::max(1.0f, std::floor((height + kTolerance) / lineHeight)));
  bool fits = lines.size() <= room;
  for (std::size_t i = 0; fits && i < lines.size(); ++i) {
    fits = lines[i].width <= width + kTolerance;
  }
  if (fits) return text;

  // The last line shown keeps what fits beside the ellipsis; the rest goes.
  const TextLine& last = lines[std::min(room, lines.size()) - 1];
  const float ellipsis = measure(all.size() - 1, all.size());
  // Steps back one code point at a time from the line's end until the kept part plus the ellipsis
  // fits; at worst nothing of the line is kept.
  std::size_t cut = last.end;
  while (cut > last.begin && measure(last.begin, cut) + ellipsis > width + kTolerance) --cut;
  // No space left hanging before the ellipsis.
  while (cut > last.begin && body[cut - 1] == U' ') --cut;
  std::u32string fitted(body.substr(0, cut));
  fitted.push_back(kEllipsis);
  // Indices here count code points, so the result is encoded back to UTF-16.
  return EncodeUtf16(fitted);
}

}  // namespace dw
