/*
 * Draws a single-line text box and, while it is focused and editable, a caret after the text. The
 * box lays out its own search-button children in a strip at the line's end, on the right or on the
 * left when right to left. Space, F4 or Alt+Down click the first usable search button. Setting new
 * text informs the screen reader and, outside loading, OnChange. TSearchEditButton is a square
 * child that draws a magnifying glass, shaded when hovered or pressed.
 */
#include "toolkit/Edit.h"

#include "toolkit/Form.h"
#include "toolkit/Style.h"
#include "toolkit/render/Canvas.h"

namespace dw {

namespace {
constexpr float kButtonSize = 28;
constexpr float kButtonInset = 2;
}  // namespace

TEdit::TEdit(Component* owner) : Control(owner) {}

void TEdit::SetText(const std::u16string& text) {
  if (text == text_) return;
  text_ = text;
  Repaint();
  NotifyAccessible(AccessibleChange::Text);
  if (!IsLoading() && OnChange) OnChange(this);
}

void TEdit::SetTextSettings(const TextSettings& settings) {
  settings_ = settings;
  Repaint();
}

void TEdit::SetStyledSettings(unsigned styled) {
  styled_ = styled;
  Repaint();
}

void TEdit::Realign() {
  // The edit box places its buttons itself, in the button area at its end: the right end,
  // the left one right to left.
  const float x = RightToLeft() ? kButtonInset : Width() - kButtonInset - kButtonSize;
  for (Control* child : Children()) {
    if (dynamic_cast<TSearchEditButton*>(child) == nullptr) continue;
    // The height follows the box minus both insets: a box 32 high gives buttons 28 high.
    PlaceChild(*child, x, kButtonInset, kButtonSize, Height() - 2 * kButtonInset);
  }
}

void TEdit::Paint(Canvas& canvas, const RectF& box) {
  const Style& style = StyleOf(this);
  bool focused = IsFocused();
  canvas.FillRect(box, focused ? style.editFocusedFill : style.editFill);
  canvas.StrokeRect(box, 2, focused ? style.editFocusedBorder : style.editBorder);

  // The text box gives up the summed width of all search buttons on the button side, plus the
  // 2-pixel border on each side.
  float buttonArea = 0;
  for (Control* child : Children()) {
    if (dynamic_cast<TSearchEditButton*>(child) != nullptr) buttonArea += child->Width();
  }
  RectF textBox{box.Left + 2 + style.editTextInset, box.Top, box.Right - 2 - buttonArea,
                box.Bottom};
  if (RightToLeft()) {
    textBox = {box.Left + 2 + buttonArea, box.Top, box.Right - 2 - style.editTextInset, box.Bottom};
  }
  Font font = Fonts().Get(EffectiveFont(this, settings_, styled_));
  // The clip keeps long text off the buttons and the border until PopClip below.
  canvas.PushClip(textBox);
  canvas.DrawText(textBox, text_, font, EffectiveColor(this, settings_, styled_),
                  InReadingDirection(TextAlign::Leading), false);
  if (focused && !ReadOnly()) {
    // The caret stands after the text, on the side the text ends.
    const float textWidth = font.MeasureWidth(text_);
    // Right to left the caret goes one pixel further left, so its 1-pixel width stays inside the
    // clip.
    float caretX = RightToLeft() ? textBox.Right - textWidth - 1 : textBox.Left + textWidth;
    float lineHeight = font.LineHeight();
    float top = box.Top + (box.Height() - lineHeight) / 2;
    canvas.FillRect(RectF::FromXYWH(caretX, top, 1, lineHeight), style.editCaret);
  }
  canvas.PopClip();
}

void TEdit::DoMouseDown(MouseButton button, float x, float y) {
  Control::DoMouseDown(button, x, y);
}

bool TEdit::DoKeyDown(Key key, KeyModifiers modifiers) {
  const bool plain = !modifiers.alt && !modifiers.control;
  const bool opens = (plain && (key == Key::Space || key == Key::F4)) ||
                     (modifiers.alt && !modifiers.control && key == Key::Down);
  // Any other key returns false and goes on to other handling.
  if (!opens) return false;
  for (Control* child : Children()) {
    auto* button = dynamic_cast<TSearchEditButton*>(child);
    // Only the first visible, effectively enabled search button gets the click; without one the
    // key is not used.
    if (button == nullptr || !button->Visible() || !button->IsEffectivelyEnabled()) continue;
    button->DoClick();
    return true;
  }
  return false;
}

TSearchEditButton::TSearchEditButton(Component* owner) : Control(owner) {
  // Square at first; the edit box's Realign later sets its height from the box.
  SetSize(kButtonSize, kButtonSize);
}

void TSearchEditButton::Paint(Canvas& canvas, const RectF& box) {
  const Style& style = StyleOf(this);
  bool pressed = IsPressed() && IsMouseOver();
  std::uint32_t glyph = style.searchGlyph;
  if (pressed) {
    canvas.FillRect(box, style.searchButtonPressed);
    glyph = style.searchGlyphPressed;
  } else if (IsMouseOver()) {
    canvas.FillRect(box, style.searchButtonHover);
  }
  // A magnifying glass: a ring up and left of centre with a handle to the lower right.
  float cx = box.Left + box.Width() / 2;
  float cy = box.Top + box.Height() / 2;
  // The 10-wide lens starts 7 left of and above the centre, so its own centre lies 2 up and left;
  // the handle runs from cx + 1.5 to cx + 6.
  RectF lens = RectF::FromXYWH(cx - 7, cy - 7, 10, 10);
  canvas.StrokeEllipse(lens, 1.5f, glyph);
  canvas.DrawLine({cx + 1.5f, cy + 1.5f}, {cx + 6, cy + 6}, 2, glyph);
}

}  // namespace dw
