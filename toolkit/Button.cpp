#include "toolkit/Button.h"

#include <cmath>

#include "toolkit/FittedText.h"
#include "toolkit/Style.h"
#include "toolkit/render/Canvas.h"

namespace dw {

namespace {
// Between the caption and the button's sides.
constexpr float kCaptionPadding = 4;
// A caption may shrink this far to fit, no further: a smaller one would look out of place.
constexpr float kSmallestCaption = 0.85f;
}  // namespace

TButton::TButton(Component* owner) : Control(owner) {}

void TButton::SetText(const std::u16string& text) {
  if (text == text_) return;
  text_ = text;
  Repaint();
  NotifyAccessible(AccessibleChange::Text);
}

bool TButton::DoKeyDown(Key key, KeyModifiers modifiers) {
  if ((key != Key::Enter && key != Key::Space) || modifiers.alt || modifiers.control) return false;
  if (IsEffectivelyEnabled()) DoClick();
  return true;
}

Font TButton::CaptionFont(float buttonWidth) const {
  FontSpec spec = StyleOf(this).textFont;
  Font font = Fonts().Get(spec);
  const float room = buttonWidth - 2 * kCaptionPadding;
  const float width = font.MeasureWidth(text_);
  if (!(width > room) || !(room > 0)) return font;
  // Half-pixel steps, as the gauges' figures: the glyph cache keeps a few sizes.
  const float fitting = std::floor(spec.size * room / width * 2) / 2;
  if (!(fitting >= spec.size * kSmallestCaption)) return font;
  spec.size = fitting;
  return Fonts().Get(spec);
}

void TButton::Paint(Canvas& canvas, const RectF& box) {
  const Style& style = StyleOf(this);
  bool pressed = IsPressed() && IsMouseOver();
  if (pressed) {
    canvas.FillRect(box, style.buttonPressedFill);
  } else {
    canvas.FillRect(box, style.buttonFill);
    if (IsFocused()) {
      canvas.StrokeRect(box, style.buttonBorderThickness, style.focusBorder);
    } else if (IsMouseOver()) {
      canvas.StrokeRect(box, style.buttonBorderThickness, style.buttonHoverBorder);
    } else if ((style.buttonBorder >> 24) != 0) {
      canvas.StrokeRect(box, 1, style.buttonBorder);
    }
  }
  // Under the system's palette a disabled caption is grey rather than faded.
  const std::uint32_t textColor = style.systemColours && !IsEffectivelyEnabled()
                                      ? style.disabledTextColor
                                  : style.systemColours && pressed ? style.highlightTextColor
                                                                   : style.buttonText;
  const Font font = CaptionFont(box.Width());
  // A caption wider than the button ends with an ellipsis, clear of the border.
  const float room = box.Width() - 2 * kCaptionPadding;
  canvas.DrawText(box, FittedText(text_, font, room, box.Height(), false), font, textColor,
                  TextAlign::Center, false);
}

}  // namespace dw
