// A flat push button with a centred caption.
#pragma once

#include <string>

#include "toolkit/Control.h"
#include "toolkit/render/Font.h"

namespace dw {

class TButton : public Control {
 public:
  explicit TButton(Component* owner);
  const std::u16string& Text() const { return text_; }
  void SetText(const std::u16string& text);
  bool CanFocus() const override { return true; }
  // Enter and Space press the focused button, as a click does.
  bool DoKeyDown(Key key, KeyModifiers modifiers) override;
  void Paint(Canvas& canvas, const RectF& box) override;
  // The caption's font in a button this wide: the style's, or a little smaller (down to
  // 85 %) for a caption that would not fit otherwise; what still does not fit ends with an
  // ellipsis.
  Font CaptionFont(float buttonWidth) const;

 private:
  std::u16string text_;
};

}  // namespace dw
