#include "toolkit/TextSettings.h"

#include "toolkit/Control.h"
#include "toolkit/Style.h"
#include "toolkit/SystemStyle.h"

namespace dw {

FontSpec EffectiveFont(const Component* control, const TextSettings& own, unsigned styled) {
  const Style& style = StyleOf(control);
  FontSpec font = own.Font;
  if (styled & kStyledFamily) font.family = style.textFont.family;
  if (styled & kStyledSize) font.size = style.textFont.size;
  if (styled & kStyledStyle) font.bold = style.textFont.bold;
  return font;
}

std::uint32_t EffectiveColor(const Component* control, const TextSettings& own, unsigned styled) {
  const bool fromStyle = (styled & kStyledFontColor) != 0;
  if (const auto* visible = dynamic_cast<const Control*>(control)) {
    return TextColour(*visible, own.FontColor, fromStyle, StyleOf(control));
  }
  return fromStyle ? StyleOf(control).textColor : own.FontColor;
}

}  // namespace dw
