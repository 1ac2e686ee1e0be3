/*
 * Loads the author's logo through the platform decoder within fixed file and pixel bounds, then
 * reduces it to what the title bar draws at scale 4. LoadLogo returns either a shared picture or a
 * refusal. Every refusal starts with one prefix naming the file, cut to 260 units. LogoBox then
 * gives the box that kept picture is drawn in at 100 %.
 */
#include "brand/LogoPicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Platform.h"
#include "slideshow/SlidePicture.h"

namespace dw {

namespace {

std::u16string Shown(const std::u16string& fileName) {
  constexpr std::size_t kShown = 260;
  return fileName.size() > kShown ? fileName.substr(0, kShown) + u"..." : fileName;
}

}  // namespace

LogoLoading LoadLogo(const std::u16string& fileName) {
  LogoLoading loading;
  ImageDecoder* decoder = CurrentPlatform().images;
  const std::u16string prefix = u"Duskwizard: the logo \"" + Shown(fileName) + u"\" is refused: ";
  if (decoder == nullptr) {
    loading.refusal = prefix + u"no picture decoder.";
    return loading;
  }
  Bitmap picture;
  // Every outcome other than Decoded returns a refusal and leaves the picture null.
  switch (decoder->DecodeSmallFile(fileName, kLogoMostFileBytes, kLogoMostPixels, picture)) {
    case ImageDecoder::Bounded::Decoded:
      break;
    case ImageDecoder::Bounded::Unreadable:
      loading.refusal = prefix + u"the file cannot be read.";
      return loading;
    case ImageDecoder::Bounded::FileTooLarge:
      loading.refusal = prefix + u"the file is larger than 8 MB.";
      return loading;
    case ImageDecoder::Bounded::PictureTooLarge:
      loading.refusal = prefix + u"the picture has more than 2048 x 2048 pixels.";
      return loading;
    case ImageDecoder::Bounded::NotAPicture:
      loading.refusal = prefix + u"it is not a picture that can be decoded.";
      return loading;
  }
  Bitmap reduced;
  // The fit is 640 x 96; when ReduceToFit returns false, the decoded picture is kept as it is.
  if (ReduceToFit(picture, static_cast<int>(kLogoMostWidth) * kLogoKeptScale,
                  static_cast<int>(kLogoHeight) * kLogoKeptScale, reduced)) {
    picture = std::move(reduced);
  }
  // Drops spare capacity left over from decoding or reducing, since the picture is held for the
  // form's life.
  picture.pixels.shrink_to_fit();
  loading.picture = std::make_shared<Bitmap>(std::move(picture));
  return loading;
}

LogoSize LogoBox(const Bitmap& kept) {
  if (kept.IsEmpty()) return {};
  const float width = static_cast<float>(kept.width);
  const float height = static_cast<float>(kept.height);
  // A kept 640 x 96 picture gives min(0.25, 0.25, 1) = 0.25 and so 160 x 24; a 100 x 10 one stays
  // 100 x 10.
  const float fit = std::min({kLogoMostWidth / width, kLogoHeight / height, 1.0f});
  // The floor of 1 keeps a thin picture drawable: 640 x 1 would otherwise round its height to 0.
  return {std::max(1.0f, std::round(width * fit)), std::max(1.0f, std::round(height * fit))};
}

}  // namespace dw
