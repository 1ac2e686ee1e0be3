/*
 * Implements the layout container and the shapes that paint from a fill and a stroke. The setters
 * store the value and repaint; all but SetStroke return early on an unchanged value. Each Paint
 * reads the style through StyleOf and passes every colour through ShapeColour, so the
 * high-contrast palette can replace it.
 */
#include "toolkit/Shapes.h"

#include <algorithm>

#include "toolkit/Style.h"
#include "toolkit/SystemStyle.h"
#include "toolkit/render/Canvas.h"

namespace dw {

TLayout::TLayout(Component* owner) : Control(owner) {
  SetHitTestDefault(false);
}

void TShape::SetFillColor(std::uint32_t argb) {
  if (fill_.Color == argb) return;
  fill_.Color = argb;
  Repaint();
}

void TShape::SetStroke(std::uint32_t argb, float thickness) {
  stroke_.Color = argb;
  stroke_.Thickness = thickness;
  Repaint();
}

void TShape::SetStrokeIsAccent(bool accent) {
  if (stroke_.IsAccent == accent) return;
  stroke_.IsAccent = accent;
  Repaint();
}

std::uint32_t TShape::StrokeColor() const {
  if (!stroke_.IsAccent) return stroke_.Color;
  // An accent of 0 means the style has none, so the stroke keeps its own Color; ResolveStyle sets
  // the accent to 0 under high contrast, which sends accent strokes back to Color.
  const std::uint32_t accent = StyleOf(this).accent;
  return accent != 0 ? accent : stroke_.Color;
}

void TRectangle::Paint(Canvas& canvas, const RectF& box) {
  const Style& style = StyleOf(this);
  if ((Fill().Color >> 24) != 0) canvas.FillRect(box, ShapeColour(*this, Fill().Color, style));
  if (GetStroke().Thickness > 0) {
    canvas.StrokeRect(box, GetStroke().Thickness, ShapeColour(*this, StrokeColor(), style));
  }
}

namespace {
// A circle takes the largest square centred in its box.
RectF CircleBox(const RectF& box) {
  // Example: a 100 x 60 box at (0,0) gives side 60, x 20 and y 0, a 60 x 60 square centred across
  // the width.
  float side = std::min(box.Width(), box.Height());
  float x = box.Left + (box.Width() - side) / 2;
  float y = box.Top + (box.Height() - side) / 2;
  return RectF::FromXYWH(x, y, side, side);
}
}  // namespace

void TCircle::Paint(Canvas& canvas, const RectF& box) {
  RectF circle = CircleBox(box);
  const Style& style = StyleOf(this);
  if ((Fill().Color >> 24) != 0)
    canvas.FillEllipse(circle, ShapeColour(*this, Fill().Color, style));
  if (GetStroke().Thickness > 0) {
    canvas.StrokeEllipse(circle, GetStroke().Thickness, ShapeColour(*this, StrokeColor(), style));
  }
}

void TArc::SetStartAngle(float degrees) {
  if (degrees == start_angle_) return;
  start_angle_ = degrees;
  Repaint();
}

void TArc::SetEndAngle(float degrees) {
  if (degrees == end_angle_) return;
  end_angle_ = degrees;
  Repaint();
}

void TArc::Paint(Canvas& canvas, const RectF& box) {
  const std::uint32_t color = StrokeColor();
  // An arc has no fill, so nothing is drawn when the stroke has no thickness or its colour is
  // fully transparent; the alpha test runs before the palette mapping.
  if (GetStroke().Thickness <= 0 || (color >> 24) == 0) return;
  canvas.DrawArc(box, start_angle_, end_angle_, GetStroke().Thickness,
                 ShapeColour(*this, color, StyleOf(this)));
}

}  // namespace dw
