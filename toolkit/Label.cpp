/*
 * Draws a text in its box in one of three ways: fitted with an ellipsis, shrunk onto one line
 * within an inset, or handed to a scrolling child box when it is too tall. Every text or setting
 * change goes through TextChanged, which drops the cached fitted text, repaints, checks scrolling
 * again and, for an auto-sized label, asks the parent to realign. UpdateScroller creates the
 * scroll box and an inner label the first time they are needed and copies the text and settings
 * into them. While scrolling_ is set, Paint draws nothing itself.
 */
#include "toolkit/Label.h"

#include <algorithm>
#include <cmath>

#include "toolkit/FittedText.h"
#include "toolkit/ScrollBox.h"
#include "toolkit/Style.h"
#include "toolkit/render/Canvas.h"

namespace dw {

TLabel::TLabel(Component* owner) : Control(owner) {
  SetHitTestDefault(false);
}

void TLabel::SetText(const std::u16string& text) {
  // An equal text returns early, so no repaint, relayout or accessibility notice is sent.
  if (text == text_) return;
  text_ = text;
  TextChanged();
  NotifyAccessible(AccessibleChange::Text);
}

void TLabel::SetTextSettings(const TextSettings& settings) {
  // Settings are not compared, so every call refits and repaints even when nothing changed.
  settings_ = settings;
  TextChanged();
}

void TLabel::SetStyledSettings(unsigned styled) {
  if (styled == styled_) return;
  styled_ = styled;
  TextChanged();
}

void TLabel::SetAutoSize(bool value) {
  if (value == auto_size_) return;
  auto_size_ = value;
  TextChanged();
}

void TLabel::TextChanged() {
  fitted_valid_ = false;
  Repaint();
  UpdateScroller();
  // Only an auto-sized label's box depends on its text.
  if (auto_size_) ParentRealign();
}

float TLabel::TextWidth() const {
  Font font = Fonts().Get(CurrentFont());
  // Rounded up to a whole pixel: a measured 37.2 becomes 38.
  return std::ceil(font.MeasureWidth(text_));
}

bool TLabel::PreferredWidth(float& width) const {
  if (!auto_size_) return false;
  // Only side-aligned labels report a width; for Top, Client and the other aligns the layout
  // decides the width, so false is returned.
  Align align = GetAlign();
  if (align != Align::Left && align != Align::MostLeft && align != Align::Right &&
      align != Align::MostRight) {
    return false;
  }
  width = TextWidth();
  return true;
}

void TLabel::SetShrinkToFit(float inset) {
  if (inset == fit_inset_) return;
  fit_inset_ = inset;
  Repaint();
}

Font TLabel::DrawnFont(float boxWidth) const {
  FontSpec spec = CurrentFont();
  Font font = Fonts().Get(spec);
  if (fit_inset_ < 0 || text_.empty()) return font;
  const float room = boxWidth - 2 * fit_inset_;
  const float width = font.MeasureWidth(text_);
  // The font is kept when the text already fits or there is no room; the negated comparisons also
  // keep it when a width is NaN.
  if (!(width > room) || !(room > 0)) return font;
  // Half-pixel steps: the glyph cache keeps a few sizes, not one per text.
  spec.size = std::max(1.0f, std::floor(spec.size * room / width * 2) / 2);
  // With size 12, room 80 and width 120 the size becomes floor(12*80/120*2)/2 = 8, and it is never
  // below 1.
  return Fonts().Get(spec);
}

void TLabel::SetScrollsWhenLong(bool value) {
  if (value == scrolls_when_long_) return;
  scrolls_when_long_ = value;
  UpdateScroller();
}

void TLabel::Resized() {
  UpdateScroller();
}

void TLabel::UpdateScroller() {
  // Once the box exists it is still checked after the feature is turned off: needed stays 0, so
  // scrolling ends and the box is hidden.
  if (!scrolls_when_long_ && !scroller_) return;
  const Font font = Fonts().Get(CurrentFont());
  // Measured as wide as the text will be beside the scroll bar.
  const float textWidth = Width() - StyleOf(this).scrollBarWidth;
  float needed = 0;
  if (scrolls_when_long_ && font.IsValid() && textWidth > 0 && !text_.empty()) {
    needed = TextHeight(text_, font, textWidth, GetTextSettings().WordWrap);
  }
  // A text has to overflow the label by more than half a pixel before it scrolls.
  const bool scrolling = needed > Height() + 0.5f;
  if (scrolling && !scroller_) {
    // The box and inner label are kept after scrolling ends, only hidden, and are reused the next
    // time.
    scroller_ = new TVertScrollBox(this);
    scroller_->SetParent(this);
    scroller_->SetAlign(Align::Client);
    scrolled_text_ = new TLabel(scroller_);
    scrolled_text_->SetParent(scroller_);
    scrolled_text_->SetAlign(Align::Top);
  }
  if (scrolling) {
    scrolled_text_->SetTextSettings(settings_);
    scrolled_text_->SetStyledSettings(styled_);
    // The inner label is Top-aligned at the measured height rounded up, and this gives the scroll
    // box its content height.
    scrolled_text_->SetHeight(std::ceil(needed));
    scrolled_text_->SetText(text_);
  }
  if (scrolling != scrolling_) {
    scrolling_ = scrolling;
    if (scroller_) scroller_->SetVisible(scrolling);
    // Scrolling always starts with the text shown from its top.
    if (scroller_ && scrolling) scroller_->ScrollTo(0);
    Repaint();
  }
}

void TLabel::Paint(Canvas& canvas, const RectF& box) {
  // The scrolling box draws a long text itself.
  if (text_.empty() || scrolling_) return;
  const Style& style = StyleOf(this);
  // The current one of several names stands on the highlight under the system's palette.
  if (style.systemColours && GetSystemRole() == SystemRole::Current &&
      (styled_ & kStyledFontColor) != 0) {
    canvas.FillRect(box, style.highlightFill);
  }
  const Font font = DrawnFont(box.Width());
  const TextAlign align = InReadingDirection(settings_.HorzAlign);
  // Shrink-to-fit draws the whole text without wrapping and without ellipsis fitting.
  if (fit_inset_ >= 0) {
    canvas.DrawText(box, text_, font, CurrentColor(), align, false);
    return;
  }
  // A text longer than its box (an author's, a translation) ends with an ellipsis rather
  // than being cut off mid-line.
  const FittedKey key{box.Width(), box.Height(), font.Size(), font.Face(), settings_.WordWrap};
  // Fitting is redone when TextChanged cleared the cache, or when the box size, font or wrap
  // differ from the last key.
  if (!fitted_valid_ || !(key == fitted_key_)) {
    fitted_ = FittedText(text_, font, box.Width(), box.Height(), settings_.WordWrap);
    fitted_key_ = key;
    fitted_valid_ = true;
  }
  canvas.DrawText(box, fitted_, font, CurrentColor(), align, settings_.WordWrap);
}

}  // namespace dw
