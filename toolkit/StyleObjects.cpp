/*
 * Speed buttons repaint before the base click handling, and glyphs and active text objects take no
 * mouse hits by default. The text object repaints only on a changed text and draws it in the
 * style's font face at its own FontSize, never bold.
 */
#include "toolkit/StyleObjects.h"

#include "toolkit/Style.h"
#include "toolkit/render/Font.h"

namespace dw {

void TSpeedButton::DoClick() {
  Repaint();
  Control::DoClick();
}

TGlyph::TGlyph(Component* owner) : Control(owner) {
  SetHitTestDefault(false);
}

TActiveStyleTextObject::TActiveStyleTextObject(Component* owner) : Control(owner) {
  SetHitTestDefault(false);
}

void TActiveStyleTextObject::SetText(const std::u16string& text) {
  if (text == text_) return;
  text_ = text;
  Repaint();
}

void TActiveStyleTextObject::Paint(Canvas& canvas, const RectF& box) {
  if (text_.empty()) return;
  FontSpec face = StyleOf(this).textFont;
  face.size = FontSize;
  face.bold = false;
  Font font = Fonts().Get(face);
  // When no valid font exists for the face, nothing is drawn.
  if (!font.IsValid()) return;
  const Style& style = StyleOf(this);
  std::uint32_t color = Active ? ActiveColor : Color;
  // Under the system palette the object's own colours give way: highlight text while Active, tree
  // text otherwise.
  if (style.systemColours) color = Active ? style.highlightTextColor : style.treeText;
  canvas.DrawText(box, text_, font, color, InReadingDirection(HorzAlign), WordWrap);
}

}  // namespace dw
