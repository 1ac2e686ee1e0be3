// The faces the engine draws with, each under a small id of its own that the toolkit
// passes back to rasterise a glyph. Ids are never reused while the engine lives.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/DWriteLibrary.h"

namespace dw {

struct DWriteFace {
  ComPtr<IDWriteFontFace> face;
  float scale = 1;  // the fallback's size factor for this face
  DWRITE_FONT_METRICS metrics{};

  bool HasCharacter(char32_t character) const;
};

class DWriteFaceTable {
 public:
  // The id of a font of the system's collection at the fallback's scale; 0 when no face
  // can be made of it.
  std::uint32_t IdOf(IDWriteFont& font, float scale);
  // The id of a face known by a key of the caller's (a face that GDI picked).
  std::uint32_t IdOf(IDWriteFontFace& face, const std::wstring& key);
  // Null for an unknown id.
  const DWriteFace* Find(std::uint32_t id) const;

 private:
  std::uint32_t Add(ComPtr<IDWriteFontFace> face, float scale, const std::wstring& key);

  static constexpr std::size_t kMostKnownFonts = 256;

  std::vector<DWriteFace> faces_;  // id - 1
  std::map<std::wstring, std::uint32_t> ids_;
  // Fonts met before, held so that their addresses stay theirs: the fallback tends to hand
  // out the same objects again, and naming a font costs more than shaping a short run.
  std::map<std::pair<IDWriteFont*, float>, std::pair<ComPtr<IDWriteFont>, std::uint32_t>> known_;
};

}  // namespace dw
