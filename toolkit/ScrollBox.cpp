/*
 * A vertically scrolling container. Realign lays out the children, takes their lowest bottom edge
 * as the content height, and shows a bar when that exceeds the box, then lays out again narrower
 * by the bar. Every change to scroll_ in this code goes through ScrollTo, which clamps it between
 * 0 and content height less box height, and to 0 without a bar. The arrow, track and thumb
 * rectangles come from the style's bar width and the scroll offset. PaintOver draws them over the
 * children, and the mouse, wheel and key handlers move the offset through ScrollTo.
 */
#include "toolkit/ScrollBox.h"

#include <algorithm>

#include "toolkit/Style.h"
#include "toolkit/render/Canvas.h"

namespace dw {

namespace {
// Pixels moved by one arrow click or one Up/Down key.
constexpr float kArrowStep = 24;
constexpr float kWheelStep = 48;  // per notch of 120
// Lower bound on the thumb's height however long the content is; the thumb is still capped at the
// track height.
constexpr float kMinThumb = 16;
}  // namespace

TVertScrollBox::TVertScrollBox(Component* owner) : Control(owner) {
  SetClipChildren(true);
}

RectF TVertScrollBox::ContentRect() const {
  float barWidth = bar_visible_ ? StyleOf(this).scrollBarWidth : 0;
  // Right to left the bar stands at the left edge, the content beside it.
  if (RightToLeft()) return {std::min(barWidth, Width()), 0, Width(), Height()};
  return {0, 0, std::max(0.0f, Width() - barWidth), Height()};
}

void TVertScrollBox::Realign() {
  if (LayoutSuspended(this)) return;
  auto needed = [this] {
    float bottom = 0;
    for (Control* child : Children()) {
      if (!child->Visible()) continue;
      bottom = std::max(bottom, child->Position().Y + child->Height() + child->Margins().Bottom);
    }
    return bottom;
  };
  // Lay out as wide as the box; if the content is then taller than the box, the scroll bar
  // shows and the content is laid out again, narrower by the bar.
  bool hadBar = bar_visible_;
  float oldHeight = content_height_;
  // The bar is first assumed absent, so a bar left over from a taller content does not narrow the
  // first layout.
  bar_visible_ = false;
  LayoutChildren(*this);
  content_height_ = needed();
  // A box with no height never shows a bar.
  if (content_height_ > Height() && Height() > 0) {
    bar_visible_ = true;
    LayoutChildren(*this);
    content_height_ = needed();
  }
  for (std::size_t i = 0; i < Children().size(); ++i) Children()[i]->Realign();
  // Clamping again after the new content height keeps the offset in range when the content shrank:
  // with a 200 box, scroll 300 of content 500 becomes 200 once the content is 400.
  ScrollTo(scroll_);
  if (hadBar != bar_visible_ || oldHeight != content_height_) Repaint();
}

void TVertScrollBox::ScrollTo(float offset) {
  float limit = std::max(0.0f, content_height_ - Height());
  // Without a bar the offset is forced to 0.
  float clamped = bar_visible_ ? std::clamp(offset, 0.0f, limit) : 0.0f;
  if (clamped == scroll_) return;
  scroll_ = clamped;
  Repaint();
}

float TVertScrollBox::BarLeft() const {
  return RightToLeft() ? 0 : Width() - StyleOf(this).scrollBarWidth;
}

RectF TVertScrollBox::UpArrowRect() const {
  if (!bar_visible_) return {};
  float w = StyleOf(this).scrollBarWidth;
  return RectF::FromXYWH(BarLeft(), 0, w, w);
}

RectF TVertScrollBox::DownArrowRect() const {
  if (!bar_visible_) return {};
  float w = StyleOf(this).scrollBarWidth;
  return RectF::FromXYWH(BarLeft(), Height() - w, w, w);
}

RectF TVertScrollBox::TrackRect() const {
  if (!bar_visible_) return {};
  float w = StyleOf(this).scrollBarWidth;
  // The max keeps the track from inverting when the box is shorter than two arrows.
  return RectF{BarLeft(), w, BarLeft() + w, std::max(w, Height() - w)};
}

RectF TVertScrollBox::ThumbRect() const {
  if (!bar_visible_ || content_height_ <= 0) return {};
  RectF track = TrackRect();
  float trackHeight = track.Height();
  // With a track of 200, a box of 240 and content of 960, the thumb is 200*240/960 = 50; at scroll
  // 360 of range 720 it sits 150*0.5 = 75 below the track top.
  float thumbHeight = std::max(kMinThumb, trackHeight * Height() / content_height_);
  thumbHeight = std::min(thumbHeight, trackHeight);
  float range = std::max(0.0f, content_height_ - Height());
  float top = track.Top + (range > 0 ? (trackHeight - thumbHeight) * scroll_ / range : 0);
  return RectF{track.Left, top, track.Right, top + thumbHeight};
}

TVertScrollBox::Part TVertScrollBox::PartAt(float x, float y) const {
  if (!bar_visible_) return Part::None;
  // The thumb is tested first because it lies inside the track.
  if (ThumbRect().Contains(x, y)) return Part::Thumb;
  if (UpArrowRect().Contains(x, y)) return Part::Up;
  if (DownArrowRect().Contains(x, y)) return Part::Down;
  if (TrackRect().Contains(x, y)) return Part::Track;
  return Part::None;
}

void TVertScrollBox::PaintOver(Canvas& canvas, const RectF& box) {
  if (!bar_visible_) return;
  const Style& style = StyleOf(this);
  auto abs = [&box](const RectF& r) { return r.Offset(box.Left, box.Top); };
  canvas.FillRect(abs(TrackRect()), style.scrollTrack);
  auto arrowColour = [&](Part part) {
    if (pressed_part_ == part) return style.scrollArrowPressed;
    if (hot_ == part) return style.scrollArrowHover;
    return style.scrollArrow;
  };
  RectF up = abs(UpArrowRect());
  RectF down = abs(DownArrowRect());
  canvas.FillRect(up, arrowColour(Part::Up));
  canvas.FillRect(down, arrowColour(Part::Down));
  float cx = up.Left + up.Width() / 2;
  canvas.FillPolygon(
      {{cx, up.Top + 3}, {up.Right - 2, up.Bottom - 3}, {up.Left + 2, up.Bottom - 3}},
      style.scrollGlyph);
  canvas.FillPolygon(
      {{down.Left + 2, down.Top + 3}, {down.Right - 2, down.Top + 3}, {cx, down.Bottom - 3}},
      style.scrollGlyph);
  std::uint32_t thumb = pressed_part_ == Part::Thumb ? style.scrollThumbPressed
                        : hot_ == Part::Thumb        ? style.scrollThumbHover
                                                     : style.scrollThumb;
  canvas.FillRect(abs(ThumbRect()), thumb);
}

Control* TVertScrollBox::HitTestAt(float x, float y) {
  if (!Visible() || !Enabled() || !(Width() > 0 && Height() > 0)) return nullptr;
  // Presses on the bar go to this box, not to a child lying under it.
  if (bar_visible_ && x >= BarLeft() && x < BarLeft() + StyleOf(this).scrollBarWidth && y >= 0 &&
      y < Height()) {
    return this;
  }
  return Control::HitTestAt(x, y);
}

bool TVertScrollBox::DoMouseWheel(int delta) {
  if (!bar_visible_) return false;
  // One notch (delta 120) scrolls 48 pixels up, and a delta of -240 scrolls 96 down.
  ScrollTo(scroll_ - kWheelStep * static_cast<float>(delta) / 120.0f);
  return true;
}

bool TVertScrollBox::DoKeyDown(Key key, KeyModifiers) {
  if (!bar_visible_) return false;
  switch (key) {
    case Key::Up:
      ScrollTo(scroll_ - kArrowStep);
      return true;
    case Key::Down:
      ScrollTo(scroll_ + kArrowStep);
      return true;
    case Key::PageUp:
      ScrollTo(scroll_ - Height());
      return true;
    case Key::PageDown:
      ScrollTo(scroll_ + Height());
      return true;
    case Key::Home:
      ScrollTo(0);
      return true;
    case Key::End:
      // ScrollTo clamps, so End lands on the last page.
      ScrollTo(content_height_);
      return true;
    default:
      return false;
  }
}

void TVertScrollBox::DoMouseDown(MouseButton button, float x, float y) {
  Part part = PartAt(x, y);
  if (button == MouseButton::Left && part != Part::None) {
    pressed_part_ = part;
    switch (part) {
      case Part::Up:
        ScrollTo(scroll_ - kArrowStep);
        break;
      case Part::Down:
        ScrollTo(scroll_ + kArrowStep);
        break;
      case Part::Track:
        // A press on the track pages by one box height toward the side that was pressed.
        ScrollTo(scroll_ + (y < ThumbRect().Top ? -Height() : Height()));
        break;
      case Part::Thumb:
        drag_start_y_ = y;
        drag_start_scroll_ = scroll_;
        break;
      case Part::None:
        break;
    }
    Repaint();
  }
  Control::DoMouseDown(button, x, y);
}

void TVertScrollBox::DoMouseUp(MouseButton button, float x, float y) {
  // Any button release ends a press or a thumb drag.
  pressed_part_ = Part::None;
  Repaint();
  Control::DoMouseUp(button, x, y);
}

void TVertScrollBox::DoMouseMove(float x, float y) {
  if (pressed_part_ == Part::Thumb) {
    RectF track = TrackRect();
    float thumbHeight = ThumbRect().Height();
    float travel = track.Height() - thumbHeight;
    float range = std::max(0.0f, content_height_ - Height());
    // Moving the thumb across its whole travel scrolls the whole range: with travel 150 and range
    // 720, a 30-pixel drag scrolls 144.
    if (travel > 0) ScrollTo(drag_start_scroll_ + (y - drag_start_y_) * range / travel);
  }
  Part hot = PartAt(x, y);
  if (hot != hot_) {
    hot_ = hot;
    Repaint();
  }
  Control::DoMouseMove(x, y);
}

void TVertScrollBox::DoMouseLeave() {
  hot_ = Part::None;
  Control::DoMouseLeave();
}

}  // namespace dw
