// The author's accent colour: read from "#RRGGBB" and held to the contrast that non-text
// parts need against the form's darkest ground (black), so a brand never costs legibility.
#pragma once

#include <cstdint>
#include <string>

namespace dw {

// WCAG's contrast ratio of an opaque colour (0x??RRGGBB, alpha ignored) against black:
// (L + 0.05) / 0.05 with L its relative luminance; from 1 (black) to 21 (white).
double ContrastAgainstBlack(std::uint32_t rgb);

// The least contrast against black an accent may have (the need of non-text parts).
constexpr double kLeastAccentContrast = 3.0;

struct AccentReading {
  enum class Verdict { Accepted, NotHexColour, TooDim };
  Verdict verdict = Verdict::NotHexColour;
  std::uint32_t color = 0;  // opaque ARGB when the text is a colour
  double contrast = 0;      // against black, when the text is a colour
};

// Exactly "#" and six hexadecimal digits (either case); nothing around them.
AccentReading ReadAccent(const std::u16string& text);

// Why an accent is refused, for the debugger's output; empty for an accepted one.
std::u16string AccentRefusal(const std::u16string& text, const AccentReading& reading);

// The ratio written with two decimals, cut (never rounded up past the limit): "2.99".
std::u16string RatioText(double ratio);

}  // namespace dw
