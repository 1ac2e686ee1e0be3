// The author's logo: read once, bounded in file and picture size, and kept only at the
// largest size the title bar draws it at; the canvas scales it from there like the slides.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bitmap.h"

namespace dw {

// A logo is drawn at most this high (and wide) at 100 %, in device-independent pixels.
constexpr float kLogoHeight = 24;
constexpr float kLogoMostWidth = 160;
// Kept for drawing up to this scale without enlarging: at most 640 x 96 pixels.
constexpr int kLogoKeptScale = 4;
// Refused before reading or decoding: a logo needs nothing near these.
constexpr std::uint64_t kLogoMostFileBytes = 8ull * 1024 * 1024;
constexpr std::uint64_t kLogoMostPixels = 2048ull * 2048;

struct LogoLoading {
  // Null when refused; named (its stamp) on the form's thread, where pictures are drawn.
  std::shared_ptr<Bitmap> picture;
  std::u16string refusal;  // why, for the debugger's output
};

// Decodes the file through the platform's decoder (any thread: it touches no form).
LogoLoading LoadLogo(const std::u16string& fileName);

struct LogoSize {
  float width = 0;
  float height = 0;
};
// The box a kept logo is drawn in at 100 %: at most kLogoMostWidth x kLogoHeight, proportions
// kept, never enlarged beyond the picture's own pixels.
LogoSize LogoBox(const Bitmap& kept);

}  // namespace dw
