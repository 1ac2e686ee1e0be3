#include "toolkit/Switch.h"

#include <algorithm>

#include "toolkit/Style.h"
#include "toolkit/render/Canvas.h"

namespace dw {

namespace {
constexpr float kFocusRoom = 4;
}  // namespace

TSwitch::TSwitch(Component* owner) : Control(owner) {}

void TSwitch::SetIsChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  Repaint();
  NotifyAccessible(AccessibleChange::Checked);
  if (!IsLoading() && OnSwitch) OnSwitch(this);
}

void TSwitch::DoClick() {
  SetIsChecked(!checked_);
  // The user's switch is read out as a change of state.
  NotifyAccessible(AccessibleChange::Enabled);
  Control::DoClick();
}

bool TSwitch::DoKeyDown(Key key, KeyModifiers modifiers) {
  // Enter is left to the form's default button.
  if (key != Key::Space || modifiers.alt || modifiers.control) return false;
  if (IsEffectivelyEnabled()) DoClick();
  return true;
}

void TSwitch::Paint(Canvas& canvas, const RectF& box) {
  const Style& style = StyleOf(this);
  // A pill of 44 x 20 centred vertically at the left of the box (inside the focus outline's
  // room for a focusable one).
  const float room = focusable_ ? kFocusRoom : 0;
  float height = std::min(20.0f, box.Height() - 2 * room);
  float width = std::min(44.0f, box.Width() - 2 * room);
  if (height <= 0 || width <= 0) return;
  RectF pill =
      RectF::FromXYWH(box.Left + room, box.Top + (box.Height() - height) / 2, width, height);
  float r = height / 2;
  RectF leftCap = RectF::FromXYWH(pill.Left, pill.Top, height, height);
  RectF rightCap = RectF::FromXYWH(pill.Right - height, pill.Top, height, height);
  RectF middle{pill.Left + r, pill.Top, pill.Right - r, pill.Bottom};
  bool hot = IsMouseOver();
  // The focus outline stays inside the box: a focusable switch keeps room for it around the
  // pill.
  if (IsFocused()) canvas.StrokeRect(box, style.buttonBorderThickness, style.buttonHoverBorder);
  if (checked_) {
    std::uint32_t fill = hot ? style.switchOnFillHover : style.switchOnFill;
    canvas.FillEllipse(leftCap, fill);
    canvas.FillEllipse(rightCap, fill);
    canvas.FillRect(middle, fill);
    canvas.FillEllipse(
        RectF::FromXYWH(pill.Right - height + 4, pill.Top + 4, height - 8, height - 8),
        style.switchKnobOn);
  } else {
    std::uint32_t outline = hot ? style.switchOutlineHover : style.switchOutline;
    canvas.StrokeEllipse(leftCap, 2, outline);
    canvas.StrokeEllipse(rightCap, 2, outline);
    canvas.FillRect(RectF{middle.Left, pill.Top, middle.Right, pill.Top + 2}, outline);
    canvas.FillRect(RectF{middle.Left, pill.Bottom - 2, middle.Right, pill.Bottom}, outline);
    canvas.FillEllipse(RectF::FromXYWH(pill.Left + 4, pill.Top + 4, height - 8, height - 8),
                       style.switchKnobOff);
  }
}

}  // namespace dw
