// The one place where the user's high-contrast setting becomes a look. While the system
// reports high contrast, its palette replaces the form's own style whole (fonts and sizes
// stay): the form's style book holds the built-in style with the author's values over it,
// and that is what the palette wins over. Nothing above the toolkit asks the system.
//
// Controls whose own colours say too little about what they are tell it by a SystemRole
// (toolkit/Control.h); every other own colour maps by what it looks like: a translucent
// ground becomes the window's ground, a light opaque one a line in the text colour.
#pragma once

#include <cstdint>

#include "toolkit/Style.h"

namespace dw {

class Control;

// High contrast and its colours (ARGB, opaque), as the platform reports them.
struct SystemColours {
  bool highContrast = false;
  std::uint32_t window = 0;
  std::uint32_t windowText = 0;
  std::uint32_t buttonFace = 0;
  std::uint32_t buttonText = 0;
  std::uint32_t highlight = 0;
  std::uint32_t highlightText = 0;
  std::uint32_t grayText = 0;
  std::uint32_t activeCaption = 0;
  std::uint32_t captionText = 0;
  bool operator==(const SystemColours&) const = default;
};

// Reads the mode, and its colours only while it is on (a few calls: at the start and on
// the system's change messages, never per frame).
SystemColours ReadSystemColours();

// The style to draw with: `design` while high contrast is off, else the system's palette.
Style ResolveStyle(const SystemColours& system, const Style& design);

// A shape's own fill or stroke colour as drawn under `style`.
std::uint32_t ShapeColour(const Control& control, std::uint32_t own, const Style& style);
// A text's own colour (`own`, or the style's when `styled`) as drawn under `style`.
std::uint32_t TextColour(const Control& control, std::uint32_t own, bool styled,
                         const Style& style);

}  // namespace dw
