// A text cut to its box: what does not fit ends with an ellipsis instead of being clipped.
#pragma once

#include <string>

namespace dw {

class Font;

// The text whole when its lines fit the box (wrapped at spaces when wordWrap); else the
// lines that fit, the last one shortened until it ends with "…" within the width.
std::u16string FittedText(const std::u16string& text, const Font& font, float width, float height,
                          bool wordWrap);

// The height of the text's lines in the width.
float TextHeight(const std::u16string& text, const Font& font, float width, bool wordWrap);

}  // namespace dw
