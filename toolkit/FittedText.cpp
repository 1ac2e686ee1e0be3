#include "toolkit/FittedText.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "toolkit/render/Font.h"
#include "toolkit/render/FontFace.h"
#include "toolkit/render/TextLayout.h"
#include "toolkit/render/Utf16.h"

namespace dw {

namespace {

constexpr char32_t kEllipsis = U'\u2026';
// Layout rounding: a line a hair too tall or wide still counts as fitting.
constexpr float kTolerance = 0.5f;

std::u16string EncodeUtf16(std::u32string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

}  // namespace

float TextHeight(const std::u16string& text, const Font& font, float width, bool wordWrap) {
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
  FontFace* face = font.Face();
  if (!face || text.empty() || !(font.Size() > 0) || !(width > 0)) return text;
  const float lineHeight = font.LineHeight();
  if (!(lineHeight > 0)) return text;

  std::u32string characters = DecodeUtf16(text);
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
  std::size_t cut = last.end;
  while (cut > last.begin && measure(last.begin, cut) + ellipsis > width + kTolerance) --cut;
  // No space left hanging before the ellipsis.
  while (cut > last.begin && body[cut - 1] == U' ') --cut;
  std::u32string fitted(body.substr(0, cut));
  fitted.push_back(kEllipsis);
  return EncodeUtf16(fitted);
}

}  // namespace dw
