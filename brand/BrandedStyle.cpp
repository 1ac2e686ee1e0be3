/*
 * Builds the form's style from the dark style, painting a given accent over seven of its colour
 * fields.
 */
#include "brand/BrandedStyle.h"

#include "form/DarkStyle.h"

namespace dw {

Style BrandedStyle(const std::optional<std::uint32_t>& accent) {
  Style style = MakeDarkStyle();
  // Without an accent the dark style is returned unchanged.
  if (!accent) return style;
  const std::uint32_t color = *accent;
  style.accent = color;
  style.focusBorder = color;
  style.switchOnFill = color;
  style.switchOnFillHover = color;
  style.checkedFill = color;
  style.treeSelectedItem = color;
  style.editFocusedBorder = color;
  return style;
}

}  // namespace dw
