// The native text engine's fonts: a fontconfig configuration of the project's own (exact
// font files, a preference list per script), the faces it opens lazily for shaping
// (HarfBuzz) and rasterising (FreeType), and the chain of faces a UI family falls back
// through, character by character.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct hb_font_t;

namespace dw::native {

class NativeFontCollection {
 public:
  struct Face {
    std::string path;
    int index = 0;
    hb_font_t* shaper = nullptr;  // scaled per use
    void* rasteriser = nullptr;   // FT_Face
    int unitsPerEm = 1000;
    int ascender = 0;   // font units, positive up
    int descender = 0;  // font units, negative down
    int height = 0;     // ascender - descender + line gap
  };

  // The configuration file names the fonts; an unreadable file leaves a collection with
  // no fonts (every Chain is empty).
  explicit NativeFontCollection(const std::string& configFile);
  ~NativeFontCollection();
  NativeFontCollection(const NativeFontCollection&) = delete;
  NativeFontCollection& operator=(const NativeFontCollection&) = delete;

  // The faces a UI family draws with, nearest first: the UI face, then each script's. Ids
  // are for Get; the chain is built once per family and weight.
  using Chain = std::vector<std::uint32_t>;
  const Chain& ChainFor(const std::u16string& family, bool bold);
  // Whether the face has a glyph for the character (without opening it).
  bool Covers(std::uint32_t id, char32_t character) const;
  // The opened face; null when its file cannot be loaded (it is then left out for good).
  Face* Get(std::uint32_t id);

 private:
  struct Candidate;
  std::uint32_t IdOf(const std::string& path, int index, void* charset);

  void* config_ = nullptr;                              // FcConfig*
  void* library_ = nullptr;                             // FT_Library
  std::vector<std::unique_ptr<Candidate>> candidates_;  // by id - 1
  std::map<std::pair<std::string, int>, std::uint32_t> ids_;
  std::map<std::pair<std::u16string, bool>, Chain> chains_;
};

}  // namespace dw::native
