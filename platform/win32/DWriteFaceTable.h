// The faces DirectWrite's fallback hands out, each under a small id of its own that the
// toolkit passes back to rasterise a glyph. Ids are never reused while the engine lives.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/DWriteLibrary.h"

namespace dw {

struct DWriteFace {
  ComPtr<IDWriteFont> font;
  ComPtr<IDWriteFontFace> face;
  float scale = 1;  // the fallback's size factor for this face
  DWRITE_FONT_METRICS metrics{};
};

class DWriteFaceTable {
 public:
  // The id of the font at the fallback's scale; 0 when no face can be made of it.
  std::uint32_t IdOf(IDWriteFont& font, float scale);
  // Null for an unknown id.
  const DWriteFace* Find(std::uint32_t id) const;

 private:
  std::vector<DWriteFace> faces_;  // id - 1
  std::map<std::wstring, std::uint32_t> ids_;
};

}  // namespace dw
