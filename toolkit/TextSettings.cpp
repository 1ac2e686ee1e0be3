/*
 * Works out the font and colour a control's text is drawn with: each attribute whose bit is set in
 * styled comes from the control's style, and the rest come from its own TextSettings.
 */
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
  // The style bit carries boldness alone.
  if (styled & kStyledStyle) font.bold = style.textFont.bold;
  return font;
}

std::uint32_t EffectiveColor(const Component* control, const TextSettings& own, unsigned styled) {
  const bool fromStyle = (styled & kStyledFontColor) != 0;
  const Style& style = StyleOf(control);
  // The author's accent, where the text asks for it; the system's palette has none.
  if (fromStyle && own.StyledColorIsAccent && style.accent != 0 && !style.systemColours) {
    return style.accent;
  }
  // A Control leaves the final colour to TextColour; any other component takes the style's or its
  // own colour directly.
  if (const auto* visible = dynamic_cast<const Control*>(control)) {
    return TextColour(*visible, own.FontColor, fromStyle, style);
  }
  return fromStyle ? style.textColor : own.FontColor;
}

}  // namespace dw
