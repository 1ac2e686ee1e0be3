/*
 * Maps a form family and bold flag to a UI weight: the two light family names, matched without
 * regard to ASCII case, give Light, or Semibold when bold; every other name gives Regular or Bold.
 */
#include "platform/native/UiFamilyWeight.h"

namespace dw::native {

namespace {

// Only ASCII A to Z are folded, and the lengths must match, so a longer name with the same start
// fails.
bool SameAsciiText(const std::u16string& text, const char* ascii) {
  std::size_t i = 0;
  for (; ascii[i] != '\0'; ++i) {
    if (i >= text.size()) return false;
    char16_t a = text[i];
    char16_t b = static_cast<char16_t>(ascii[i]);
    if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a - u'A' + u'a');
    if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b - u'A' + u'a');
    if (a != b) return false;
  }
  return i == text.size();
}

}  // namespace

UiWeight UiWeightFor(const std::u16string& family, bool bold) {
  const bool light =
      SameAsciiText(family, "Segoe UI Light") || SameAsciiText(family, "Segoe UI Semilight");
  if (light) return bold ? UiWeight::Semibold : UiWeight::Light;
  return bold ? UiWeight::Bold : UiWeight::Regular;
}

}  // namespace dw::native
