/*
 * Turns floats, kilobyte counts and second counts into text without reading any regional setting.
 * FormatFixed splits a float's bits into an integer mantissa and a power of two, writes the exact
 * decimal expansion with BigDecimal and rounds on the first dropped digit. SplitSize picks a unit
 * and asks FormatFixed for 2, 1 or 0 decimals, and SplitDuration breaks seconds into hours,
 * minutes and seconds. Each public formatter has an English form and a form that takes its
 * patterns, numbers and plurals from a TextCatalogue.
 */
#include "destination/Functions.h"

#include <cstring>
#include <string>
#include <vector>

#include "texts/TextCatalogue.h"

namespace dw {

namespace {

// A non-negative integer as base-10^9 limbs, least significant first; just enough
// arithmetic to write a float's exact decimal expansion.
class BigDecimal {
 public:
  // Splits a 32-bit value over two limbs, so 8388608 gives {8388608, 0}; a zero top limb only adds
  // leading zeros, which Digits strips.
  explicit BigDecimal(std::uint32_t value) : limbs_{value % kBase, value / kBase} {}

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      // A limb below 10^9 times a 32-bit factor, plus the carry, stays below 2^64, so the product
      // cannot overflow.
      std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  // Most significant digit first, no leading zeros ("0" for zero).
  std::string Digits() const {
    std::string digits;
    for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
      std::uint32_t limb = *it;
      char chunk[9];
      // Each limb is padded to nine digits so that zeros inside the number survive: limbs {5, 1}
      // give "000000001000000005", trimmed to "1000000005".
      for (int i = 8; i >= 0; --i) {
        chunk[i] = static_cast<char>('0' + limb % 10);
        limb /= 10;
      }
      digits.append(chunk, 9);
    }
    std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
  }

 private:
  static constexpr std::uint32_t kBase = 1'000'000'000;
  std::vector<std::uint32_t> limbs_;
};

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
  // Trailing nines turn to zeros and carry: "099" becomes "100", while "999" runs off the front
  // and becomes "1000".
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::u16string Widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

std::u16string FormatFixed(int decimals, float value) {
  if (decimals < 0) decimals = 0;
  std::uint32_t bits = 0;
  // Reads the IEEE-754 single-precision layout: bit 31 is the sign, bits 23 to 30 the biased
  // exponent and bits 0 to 22 the fraction.
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 31) != 0;
  const int exponentBits = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t mantissa = bits & 0x7FFFFF;
  if (exponentBits == 0xFF) {
    if (mantissa != 0) return u"NAN";
    return negative ? u"-INF" : u"INF";
  }
  // value = mantissa * 2^exponent exactly.
  int exponent = -149;
  // A normal number adds the hidden leading 1 and removes the bias of 127 and the 23 fraction
  // bits: 1.0f has exponent bits 127, so 0x800000 * 2^-23 = 1.
  if (exponentBits != 0) {
    mantissa |= 0x800000;
    exponent = exponentBits - 150;
  }

  // value = scaled / 10^fractionDigits, with scaled an integer: a power of two below one
  // is 5^k / 10^k, so the expansion is finite and written out exactly.
  BigDecimal scaled(mantissa);
  int fractionDigits = 0;
  if (exponent >= 0) {
    for (int i = 0; i < exponent; ++i) scaled.MultiplyBy(2);
  } else {
    // Example: 0.5f is 2^23 * 2^-24, so there are 24 fraction digits and scaled = 2^23 * 5^24 = 5
    // * 10^23, whose 24 digits are then padded to "0500...0".
    fractionDigits = -exponent;
    for (int i = 0; i < fractionDigits; ++i) scaled.MultiplyBy(5);
  }
  std::string digits = scaled.Digits();
  if (static_cast<int>(digits.size()) <= fractionDigits) {
    digits.insert(0, static_cast<std::size_t>(fractionDigits) + 1 - digits.size(), '0');
  }
  // digits = integer part followed by fractionDigits fraction digits.
  if (decimals >= fractionDigits) {
    digits.append(static_cast<std::size_t>(decimals - fractionDigits), '0');
  } else {
    // The first dropped digit alone decides, and this is exact because the expansion is complete:
    // 0.5f at 0 places keeps "0", sees '5' and gives "1"; the sign is added afterwards, so
    // rounding goes away from zero.
    const std::size_t kept = digits.size() - static_cast<std::size_t>(fractionDigits - decimals);
    const bool roundUp = digits[kept] >= '5';  // half or more of the last kept place
    digits.resize(kept);
    if (roundUp) IncrementDigits(digits);
  }

  const std::size_t integerLength = digits.size() - static_cast<std::size_t>(decimals);
  std::string text;
  // A minus sign is written only when a nonzero digit is left: -0.001f at 2 places writes "0.00".
  if (negative && digits.find_first_not_of('0') != std::string::npos) text.push_back('-');
  text.append(digits, 0, integerLength);
  if (decimals > 0) {
    text.push_back('.');
    text.append(digits, integerLength, std::string::npos);
  }
  return Widen(text);
}

namespace {

struct SizeParts {
  std::u16string number;  // with "." as decimal point; empty when the size has no text
  const char* unitKey = nullptr;
  const char16_t* unit = nullptr;
};

// The thresholds are decimal but the divisors binary: 999,999 KB is 976.56 MB and shows as "977",
// while 1,000,000 KB is 0.95 GB.
SizeParts SplitSize(std::int64_t kilobytes) {
  // Our number formatting never reads a shared or regional setting, so there is no
  // format to reset before writing the number.
  double divisor = 0;
  SizeParts parts;
  if (kilobytes < 1'000'000) {
    divisor = 1024.0;
    parts.unit = u"MB";
    parts.unitKey = "size.mb";
  } else if (kilobytes < 1'000'000'000) {
    divisor = 1024.0 * 1024.0;
    parts.unit = u"GB";
    parts.unitKey = "size.gb";
  } else if (kilobytes < 1'000'000'000'000) {
    divisor = 1024.0 * 1024.0 * 1024.0;
    parts.unit = u"TB";
    parts.unitKey = "size.tb";
  } else {
    // From 10^12 KB on there is no unit: the empty number makes both FormatSize overloads return
    // the empty text.
    return {};
  }
  const float value = static_cast<float>(static_cast<double>(kilobytes) / divisor);

  const std::u16string twoDecimals = FormatFixed(2, value);
  const std::size_t beforePoint = twoDecimals.find(u'.');
  std::u16string number;
  // The point's position in the two-decimal text gives the count of integer digits: 4.68 keeps two
  // decimals, 17.8 one and 977 none, for three significant digits.
  switch (beforePoint) {
    case 1:
      number = twoDecimals;
      break;
    case 2:
      number = FormatFixed(1, value);
      break;
    case 3:
      number = FormatFixed(0, value);
      break;
    default:
      return {};
  }
  parts.number = number;
  return parts;
}

}  // namespace

std::u16string FormatSize(std::int64_t kilobytes) {
  const SizeParts parts = SplitSize(kilobytes);
  if (parts.number.empty()) return u"";
  return parts.number + u" " + parts.unit;
}

std::u16string FormatSize(std::int64_t kilobytes, const TextCatalogue& texts) {
  const SizeParts parts = SplitSize(kilobytes);
  if (parts.number.empty()) return u"";
  return texts.Format("size.format", texts.LocalNumber(parts.number), texts.Text(parts.unitKey));
}

std::u16string TimeUnitWord(int unit, std::int64_t count) {
  const bool one = count == 1;
  switch (unit) {
    case kSecondsUnit:
      return one ? u"second" : u"seconds";
    case kMinutesUnit:
      return one ? u"minute" : u"minutes";
    case kHoursUnit:
      return one ? u"hour" : u"hours";
    default:
      return u"";
  }
}

namespace {

struct DurationParts {
  std::int32_t hours = 0;
  std::int32_t minutes = 0;
  std::int32_t seconds = 0;
};

// Seconds below 60, zero and negative counts included, stay as they are: 3661 gives 1 h, 1 min, 1
// s; 59 gives 0, 0, 59.
DurationParts SplitDuration(std::int32_t seconds) {
  std::int32_t s = seconds;
  std::int32_t m = 0;
  std::int32_t h = 0;
  if (s >= 60) {
    m = s / 60;
    s %= 60;
  }
  if (m >= 60) {
    h = m / 60;
    m %= 60;
  }
  return {h, m, s};
}

}  // namespace

std::u16string FormatDuration(std::int32_t seconds, const TextCatalogue& texts) {
  const auto [h, m, s] = SplitDuration(seconds);
  // Only the two largest units are written: 3661 seconds gives hours and minutes and drops the
  // second.
  if (h != 0) {
    return texts.Format("duration.join", texts.Plural("duration.hour", h),
                        texts.Plural("duration.minute", m));
  }
  if (m != 0) {
    return texts.Format("duration.join", texts.Plural("duration.minute", m),
                        texts.Plural("duration.second", s));
  }
  return texts.Plural("duration.second", s);
}

std::u16string FormatDuration(std::int32_t seconds) {
  const auto [h, m, s] = SplitDuration(seconds);
  auto pair = [](std::int32_t count, int unit) {
    return IntToText(count) + u" " + TimeUnitWord(unit, count);
  };
  if (h != 0) return pair(h, kHoursUnit) + u" " + pair(m, kMinutesUnit);
  if (m != 0) return pair(m, kMinutesUnit) + u" " + pair(s, kSecondsUnit);
  return pair(s, kSecondsUnit);
}

}  // namespace dw
