/*
 * Decodes pictures from memory or from a file into ARGB bitmaps with stb_image. Decode first
 * rejects lengths that do not fit an int and inputs that fail the JPEG Huffman table and PNM
 * header checks. It sends 16-bit binary PNM files down a path that keeps their own channel count,
 * and unpacks everything else as RGBA. DecodeFile reads the whole file and hands it to Decode.
 * DecodeSmallFile adds a file size limit and a pixel count limit, both checked before any pixels
 * are decoded, and reports which check failed.
 */
#include "platform/native/StbImageDecoder.h"

#include <climits>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/native/FileBytes.h"
#include "platform/native/JpegTables.h"
#include "platform/native/PnmHeader.h"
#include "platform/native/Utf8.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

namespace dw::native {

namespace {

// stb_image 2.27 converts the channels of a 16-bit PNM as if they were 8 bits wide and then
// reads past the end of its buffer. Asking for the channels the file has (grey or RGB) skips
// that conversion; they are widened to ARGB here.
bool IsSixteenBitPnm(const std::uint8_t* bytes, std::size_t count) {
  // P5 is binary greyscale PNM and P6 binary RGB; the 16-bit test only runs after those two bytes
  // match.
  return count >= 2 && bytes[0] == 'P' && (bytes[1] == '5' || bytes[1] == '6') &&
         stbi_is_16_bit_from_memory(bytes, static_cast<int>(count));
}

// Grey samples are copied into all three colour bytes and alpha is always opaque: a grey sample of
// 0x80 becomes 0xFF808080.
std::optional<Bitmap> DecodeSixteenBitPnm(const std::uint8_t* bytes, std::size_t count) {
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes, static_cast<int>(count), &width, &height, &channels) ||
      (channels != 1 && channels != 3)) {
    return std::nullopt;
  }
  stbi_uc* samples =
      stbi_load_from_memory(bytes, static_cast<int>(count), &width, &height, nullptr, channels);
  if (!samples) return std::nullopt;
  if (width <= 0 || height <= 0) {
    stbi_image_free(samples);
    return std::nullopt;
  }
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  bitmap.pixels.resize(pixelCount);
  for (std::size_t i = 0; i < pixelCount; ++i) {
    const stbi_uc* p = samples + i * static_cast<std::size_t>(channels);
    const std::uint32_t r = p[0];
    const std::uint32_t g = channels == 3 ? p[1] : r;
    const std::uint32_t b = channels == 3 ? p[2] : r;
    bitmap.pixels[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
  stbi_image_free(samples);
  return bitmap;
}

}  // namespace

std::optional<Bitmap> StbImageDecoder::Decode(const std::uint8_t* bytes, std::size_t count) {
  // stb_image takes int lengths, so anything longer than INT_MAX is refused instead of being
  // truncated.
  if (!bytes || count == 0 || count > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  if (!JpegHuffmanTablesFit(bytes, count) || !PnmHeaderNumbersFit(bytes, count)) {
    return std::nullopt;
  }
  if (IsSixteenBitPnm(bytes, count)) return DecodeSixteenBitPnm(bytes, count);
  int width = 0, height = 0, channels = 0;
  // Asking for four channels gives RGBA bytes whatever the source holds; channels receives the
  // file's own count and is not used.
  stbi_uc* rgba =
      stbi_load_from_memory(bytes, static_cast<int>(count), &width, &height, &channels, 4);
  if (!rgba) return std::nullopt;
  // stb_image reads a PNM whose header has a zero side as a picture without pixels.
  if (width <= 0 || height <= 0) {
    stbi_image_free(rgba);
    return std::nullopt;
  }
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  bitmap.pixels.resize(pixelCount);
  for (std::size_t i = 0; i < pixelCount; ++i) {
    const stbi_uc* p = rgba + i * 4;
    // Reorders RGBA bytes into one ARGB word: bytes 10, 20, 30, 255 become 0xFF0A141E.
    bitmap.pixels[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                       (std::uint32_t{p[1]} << 8) | std::uint32_t{p[2]};
  }
  stbi_image_free(rgba);
  return bitmap;
}

std::optional<Bitmap> StbImageDecoder::DecodeFile(const std::u16string& fileName) {
  // A name with a NUL in it would open some other file.
  if (fileName.find(u'\0') != std::u16string::npos) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(Utf16ToUtf8(fileName));
  if (!bytes) return std::nullopt;
  return Decode(bytes->data(), bytes->size());
}

}  // namespace dw::native

namespace dw::native {

// picture is assigned only when Decoded is returned. stbi_info reads just the header, so the pixel
// limit is applied before any pixel memory is allocated.
ImageDecoder::Bounded StbImageDecoder::DecodeSmallFile(const std::u16string& fileName,
                                                       std::uint64_t maxBytes,
                                                       std::uint64_t maxPixels, Bitmap& picture) {
  if (fileName.empty() || fileName.find(u'\0') != std::u16string::npos) return Bounded::Unreadable;
  const std::string path = Utf16ToUtf8(fileName);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return Bounded::Unreadable;
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  // A size that cannot be read counts as unreadable rather than too large.
  if (error) return Bounded::Unreadable;
  if (length > maxBytes) return Bounded::FileTooLarge;
  std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) return Bounded::Unreadable;
  // The file may have grown since its length was read.
  if (bytes->size() > maxBytes) return Bounded::FileTooLarge;
  // An empty file is reported as not a picture, not as unreadable.
  if (bytes->empty() || bytes->size() > static_cast<std::size_t>(INT_MAX)) {
    return Bounded::NotAPicture;
  }
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height,
                             &channels) ||
      width <= 0 || height <= 0) {
    return Bounded::NotAPicture;
  }
  // The product is taken in 64 bits so two int sides cannot overflow: 4000 by 3000 is 12,000,000,
  // which exceeds a limit of 10,000,000.
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > maxPixels) {
    return Bounded::PictureTooLarge;
  }
  // Decode repeats the header checks, and any failure there is reported as not a picture.
  std::optional<Bitmap> decoded = Decode(bytes->data(), bytes->size());
  if (!decoded) return Bounded::NotAPicture;
  picture = std::move(*decoded);
  return Bounded::Decoded;
}

}  // namespace dw::native
