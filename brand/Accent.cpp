/*
 * Turns "#RRGGBB" accent text into an opaque colour with its contrast against black, and words the
 * refusal of one that fails. ReadAccent parses the six digits through HexDigit, then
 * ContrastAgainstBlack linearises each channel with Linear and weighs them into relative
 * luminance. The verdict compares that contrast with kLeastAccentContrast. AccentRefusal turns a
 * verdict into a message, writing the ratio through RatioText, which builds its digits with
 * Digits.
 */
#include "brand/Accent.h"

#include <cmath>

namespace dw {

namespace {

double Linear(std::uint32_t channel) {
  const double c = channel / 255.0;
  // Below the 0.03928 knee the curve is a straight line; channel 255 gives c = 1 and so 1.
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

std::u16string Digits(std::uint64_t value) {
  std::u16string text;
  do {
    // The do-while makes a value of 0 give "0" rather than an empty text.
    text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value > 0);
  return text;
}

}  // namespace

double ContrastAgainstBlack(std::uint32_t rgb) {
  const double luminance = 0.2126 * Linear((rgb >> 16) & 0xFF) +
                           0.7152 * Linear((rgb >> 8) & 0xFF) + 0.0722 * Linear(rgb & 0xFF);
  // White has luminance 1, giving 1.05 / 0.05 = 21; black gives 0.05 / 0.05 = 1.
  return (luminance + 0.05) / 0.05;
}

AccentReading ReadAccent(const std::u16string& text) {
  AccentReading reading;
  // Any other length or a missing '#' leaves the default reading, whose verdict is NotHexColour.
  if (text.size() != 7 || text[0] != u'#') return reading;
  std::uint32_t rgb = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return reading;
    // Each digit shifts in four bits: "#FF8000" builds 0xFF8000.
    rgb = (rgb << 4) | static_cast<std::uint32_t>(digit);
  }
  reading.color = 0xFF000000u | rgb;
  reading.contrast = ContrastAgainstBlack(rgb);
  reading.verdict = reading.contrast >= kLeastAccentContrast ? AccentReading::Verdict::Accepted
                                                             : AccentReading::Verdict::TooDim;
  return reading;
}

std::u16string RatioText(double ratio) {
  // floor cuts 2.996 to 299, giving "2.99" and never "3.00"; the 1e-9 keeps an exact 3.0 from
  // landing at 299.
  const auto hundredths = static_cast<std::uint64_t>(std::floor(ratio * 100 + 1e-9));
  std::u16string cents = Digits(hundredths % 100);
  // For 3.05 the hundredths are 305 and the cents Digits(5) = "5", padded here to "05".
  if (cents.size() < 2) cents.insert(cents.begin(), u'0');
  return Digits(hundredths / 100) + u"." + cents;
}

std::u16string AccentRefusal(const std::u16string& text, const AccentReading& reading) {
  switch (reading.verdict) {
    case AccentReading::Verdict::Accepted:
      return {};
    case AccentReading::Verdict::TooDim:
      return u"Duskwizard: the accent " + text + u" is refused: its contrast against black is " +
             RatioText(reading.contrast) + u":1, below the 3:1 that the parts it colours need.";
    case AccentReading::Verdict::NotHexColour:
      break;
  }
  // A long or broken value is not repeated whole.
  constexpr std::size_t kShown = 32;
  const std::u16string shown = text.size() > kShown ? text.substr(0, kShown) + u"..." : text;
  return u"Duskwizard: the accent \"" + shown + u"\" is refused: it is not #RRGGBB.";
}

}  // namespace dw
