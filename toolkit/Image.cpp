/*
 * Keeps the shown picture as a shared bitmap that is never modified. SetBitmap and both loaders
 * wrap a new bitmap and renew its stamp; SetSharedBitmap adopts one as it is; each of them
 * repaints. Paint draws the picture directly, or under the system palette draws a cached copy
 * whose pixels keep their alpha but take the text colour. PrepareForDrawing asks the form's frame
 * canvas to resample ahead of time. The two pixel queries report the area the picture covers so
 * that occlusion can skip hidden siblings.
 */
#include "toolkit/Image.h"

#include "platform/Platform.h"
#include "toolkit/Form.h"
#include "toolkit/SystemStyle.h"
#include "toolkit/render/BitmapScaler.h"
#include "toolkit/render/Canvas.h"

namespace dw {

TImage::TImage(Component* owner) : Control(owner), bitmap_(std::make_shared<Bitmap>()) {}

void TImage::SetBitmap(Bitmap bitmap) {
  // The stamp is renewed before the bitmap is shared, so it names these pixels and not whatever
  // stamp the passed bitmap carried.
  bitmap.stamp.Renew();
  bitmap_ = std::make_shared<const Bitmap>(std::move(bitmap));
  Repaint();
}

void TImage::SetSharedBitmap(std::shared_ptr<const Bitmap> bitmap) {
  // A null pointer becomes an empty picture, so bitmap_ is never null and Picture() and Paint can
  // dereference it.
  if (!bitmap) bitmap = std::make_shared<const Bitmap>();
  if (bitmap == bitmap_) return;
  bitmap_ = std::move(bitmap);
  Repaint();
}

bool TImage::LoadFromBytes(const std::uint8_t* bytes, std::size_t count, int fitWidth,
                           int fitHeight) {
  if (count == 0) {
    SetBitmap(Bitmap{});
    return true;
  }
  ImageDecoder* decoder = CurrentPlatform().images;
  std::optional<Bitmap> decoded = decoder != nullptr
                                      ? decoder->DecodeToFit(bytes, count, fitWidth, fitHeight)
                                      : std::optional<Bitmap>{};
  SetBitmap(decoded ? std::move(*decoded) : Bitmap{});
  return decoded.has_value();
}

bool TImage::LoadFromFile(const std::u16string& fileName, int fitWidth, int fitHeight) {
  ImageDecoder* decoder = CurrentPlatform().images;
  std::optional<Bitmap> decoded = decoder != nullptr
                                      ? decoder->DecodeFileToFit(fileName, fitWidth, fitHeight)
                                      : std::optional<Bitmap>{};
  SetBitmap(decoded ? std::move(*decoded) : Bitmap{});
  return decoded.has_value();
}

bool TImage::PrepareForDrawing(int maxTiles) {
  TForm* form = Form();
  Canvas* frame = form != nullptr ? form->Frame() : nullptr;
  if (frame == nullptr) return false;
  return frame->PrepareBitmap(*bitmap_, {0, 0, Width(), Height()}, maxTiles);
}

void TImage::Paint(Canvas& canvas, const RectF& box) {
  if (bitmap_->IsEmpty()) return;
  const Style& style = StyleOf(this);
  if (!style.systemColours) {
    canvas.DrawBitmap(*bitmap_, box);
    return;
  }
  // Only the colour's low 24 bits are kept, and each pixel's own alpha byte is ORed above them:
  // pixel 0x80123456 with colour 0x00FF00 becomes 0x8000FF00.
  const std::uint32_t colour = TextColour(*this, 0xFFFFFFFF, true, style) & 0xFFFFFFu;
  // The cached copy is reused only while both the source picture and the colour match the ones it
  // was made from.
  if (!tinted_ || tinted_from_ != bitmap_.get() || tinted_colour_ != colour) {
    Bitmap tinted;
    tinted.width = bitmap_->width;
    tinted.height = bitmap_->height;
    tinted.pixels.reserve(bitmap_->pixels.size());
    for (std::uint32_t pixel : bitmap_->pixels)
      tinted.pixels.push_back((pixel & 0xFF000000u) | colour);
    tinted.stamp.Renew();
    tinted_ = std::make_shared<const Bitmap>(std::move(tinted));
    tinted_from_ = bitmap_.get();
    tinted_colour_ = colour;
  }
  canvas.DrawBitmap(*tinted_, box);
}

bool TImage::PaintedPixels(const Canvas& canvas, const RectF& box, PixelRect& pixels) const {
  pixels = canvas.BitmapPixels(*bitmap_, box);
  return true;
}

bool TImage::OpaquePixels(const Canvas& canvas, const RectF& box, PixelRect& pixels) const {
  // A picture can only claim to hide what lies beneath it when the canvas paints opaque and the
  // picture is non-empty with no translucent pixel.
  if (!canvas.PaintsOpaque() || bitmap_->IsEmpty() || !ResampleSource::IsOpaque(*bitmap_)) {
    return false;
  }
  pixels = canvas.BitmapPixels(*bitmap_, box);
  return !pixels.IsEmpty();
}

}  // namespace dw
