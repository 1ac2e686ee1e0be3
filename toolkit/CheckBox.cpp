/*
 * Implements a check box and a radio button that draw their own marks and report each change of
 * state through OnChange, except while loading. Radio buttons register with their form when built
 * and unregister when destroyed. Checking one walks the form's checked radio buttons in serial
 * order and unchecks each one in the same group. Buttons that share a group name, compared
 * ignoring ASCII case, form a group; so do unnamed buttons under the same parent.
 */
#include "toolkit/CheckBox.h"

#include <algorithm>

#include "toolkit/Form.h"
#include "toolkit/Style.h"
#include "toolkit/render/Canvas.h"

namespace dw {

// Only a to z are folded to upper case (u'a' - 32 is u'A'), so "Main" equals "MAIN", while letters
// outside ASCII must match exactly.
bool EqualsAsciiNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

TCheckBox::TCheckBox(Component* owner) : Control(owner) {}

void TCheckBox::SetIsChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  Repaint();
  // The state and the repaint still change while loading or without a handler; only the event is
  // held back.
  if (IsLoading() || !OnChange) return;
  // A copy: the handler may replace or clear OnChange (a tree item's style applied anew).
  NotifyEvent handler = OnChange;
  handler(this);
}

void TCheckBox::SetText(const std::u16string& text) {
  text_ = text;
  Repaint();
}

void TCheckBox::DoClick() {
  SetIsChecked(!checked_);
  // The user's switch is read out; a change from code (a cascade) is not announced.
  NotifyAccessible(AccessibleChange::Enabled);
  // The base class runs OnClick after the state has flipped, so OnClick sees the new value.
  Control::DoClick();
}

void TCheckBox::Paint(Canvas& canvas, const RectF& box) {
  const Style& style = StyleOf(this);
  // A 20 by 20 mark centred vertically: in a box 30 high it starts 5 below the top.
  RectF mark = RectF::FromXYWH(box.Left, box.Top + (box.Height() - 20) / 2, 20, 20);
  if (checked_) {
    canvas.FillRect(mark, style.checkedFill);
    canvas.DrawLine({mark.Left + 4, mark.Top + 10}, {mark.Left + 8, mark.Top + 14}, 2,
                    style.checkMark);
    canvas.DrawLine({mark.Left + 8, mark.Top + 14}, {mark.Left + 16, mark.Top + 6}, 2,
                    style.checkMark);
  } else {
    canvas.StrokeRect(mark, 2, IsMouseOver() ? style.checkOutlineHover : style.checkOutline);
  }
  if (!text_.empty()) {
    RectF textBox{mark.Right + 6, box.Top, box.Right, box.Bottom};
    canvas.DrawText(textBox, text_, Fonts().Get(style.textFont), style.textColor,
                    TextAlign::Leading, false);
  }
}

TRadioButton::TRadioButton(Component* owner) : Control(owner) {
  if (Form() != nullptr) Form()->RegisterRadio(this);
}

TRadioButton::~TRadioButton() {
  if (Form() != nullptr) Form()->UnregisterRadio(this);
}

void TRadioButton::SetIsChecked(bool value) {
  // Re-checking a button that is already checked returns here, so no group is swept and no handler
  // runs.
  if (!SetCheckedQuietly(value)) return;
  if (value && Form() != nullptr) {
    // The buttons registered by now, in order; unchecking runs handlers that may add radio
    // buttons or check others, so each is looked at when its turn comes.
    const std::uint64_t limit = Form()->LastRadioSerial();
    // The search starts at serial 0. Each step moves past the last button found, and the loop ends
    // when the form finds no further checked button up to the limit.
    std::uint64_t after = 0;
    while (TRadioButton* other = Form()->NextCheckedRadio(after, limit)) {
      after = other->radio_serial_;
      // This goes through other->SetIsChecked(false), so the other button's OnChange runs too;
      // with false the sweep does not recurse.
      UncheckIfGroupMember(other);
    }
  }
  NotifyChange();
}

bool TRadioButton::SetCheckedQuietly(bool value) {
  if (value == checked_) return false;
  checked_ = value;
  // The form is told before the repaint, so the checked set that the sweep reads stays current.
  if (Form() != nullptr) Form()->RadioCheckChanged(this);
  Repaint();
  return true;
}

bool TRadioButton::UncheckIfGroupMember(TRadioButton* other) {
  if (other == this || !other->checked_ || Form() == nullptr) return false;
  bool sameGroup = group_name_.empty() ? other->group_name_.empty() && other->Parent() == Parent()
                                       : EqualsAsciiNoCase(other->group_name_, group_name_);
  if (!sameGroup) return false;
  other->SetIsChecked(false);
  return true;
}

void TRadioButton::NotifyChange() {
  if (IsLoading() || !OnChange) return;
  // A copy: the handler may replace or clear OnChange (a tree item's style applied anew).
  NotifyEvent handler = OnChange;
  handler(this);
}

void TRadioButton::DoClick() {
  SetIsChecked(true);
  NotifyAccessible(AccessibleChange::Enabled);
  Control::DoClick();
}

void TRadioButton::Paint(Canvas& canvas, const RectF& box) {
  const Style& style = StyleOf(this);
  // A 22 by 22 ring; the dot is 10 wide and inset 6, which centres it (6 + 10 + 6 = 22).
  RectF ring = RectF::FromXYWH(box.Left, box.Top + (box.Height() - 22) / 2, 22, 22);
  if (checked_) {
    canvas.StrokeEllipse(ring, 2, style.checkedFill);
    canvas.FillEllipse(RectF::FromXYWH(ring.Left + 6, ring.Top + 6, 10, 10), style.radioDot);
  } else {
    canvas.StrokeEllipse(ring, 2, IsMouseOver() ? style.checkOutlineHover : style.checkOutline);
  }
}

}  // namespace dw
