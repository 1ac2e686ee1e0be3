// An on/off pill switch; a click toggles it. A focusable one also toggles with Space and
// shows the focus with an outline.
#pragma once

#include "toolkit/Control.h"

namespace dw {

class TSwitch : public Control {
 public:
  explicit TSwitch(Component* owner);
  bool IsChecked() const { return checked_; }
  // A different value fires OnSwitch.
  void SetIsChecked(bool value);
  NotifyEvent OnSwitch;
  // Whether Tab reaches it (off by default: the layout decides which switches the user uses).
  void SetFocusable(bool value) { focusable_ = value; }
  bool CanFocus() const override { return focusable_; }
  bool DoKeyDown(Key key, KeyModifiers modifiers) override;

  void Paint(Canvas& canvas, const RectF& box) override;
  void DoClick() override;

 private:
  bool checked_ = false;
  bool focusable_ = false;
};

}  // namespace dw
