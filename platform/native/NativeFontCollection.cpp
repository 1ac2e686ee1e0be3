/*
 * Builds a private fontconfig configuration from the given file, plus a FreeType library, once at
 * construction; later calls only read them. ChainFor asks fontconfig to sort every font against a
 * pattern at the weight derived from the form family. IdOf turns each sorted file and index into a
 * candidate id, shared across chains. Covers answers from a candidate's character set without
 * opening the font, while Get opens the candidate on first request into a paired HarfBuzz font and
 * FreeType face and remembers a failure. Ids are one-based positions in candidates_, so 0 never
 * names a face.
 */
#include "platform/native/NativeFontCollection.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include FT_FREETYPE_H
#include <hb.h>

#include "platform/native/UiFamilyWeight.h"

namespace dw::native {

// One font file and face index fontconfig offered; face stays null until Get opens it, and tried
// with a null face marks an open that failed.
struct NativeFontCollection::Candidate {
  std::string path;
  int index = 0;
  FcCharSet* charset = nullptr;  // owned copy
  bool tried = false;            // opened once, successfully or not
  std::unique_ptr<Face> face;
};

namespace {

// Regular breaks out to the final return, so it and any unmatched value give the fontconfig
// regular weight.
int WeightFor(const std::u16string& family, bool bold) {
  switch (UiWeightFor(family, bold)) {
    case UiWeight::Light:
      return FC_WEIGHT_LIGHT;
    case UiWeight::Semibold:
      return FC_WEIGHT_SEMIBOLD;
    case UiWeight::Bold:
      return FC_WEIGHT_BOLD;
    case UiWeight::Regular:
      break;
  }
  return FC_WEIGHT_REGULAR;
}

}  // namespace

// Either the file parses and its fonts are built, or the configuration is destroyed and config_
// stays null, which makes every chain empty; a failed FreeType start leaves library_ null so Get
// returns null for every id.
NativeFontCollection::NativeFontCollection(const std::string& configFile) {
  FcConfig* config = FcConfigCreate();
  if (config != nullptr &&
      FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(configFile.c_str()), FcTrue) &&
      FcConfigBuildFonts(config)) {
    config_ = config;
  } else if (config != nullptr) {
    FcConfigDestroy(config);
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) library_ = library;
}

// Each candidate's charset is destroyed whether or not it was opened; the faces go before the
// FreeType library they came from.
NativeFontCollection::~NativeFontCollection() {
  for (auto& candidate : candidates_) {
    if (candidate->face) {
      hb_font_destroy(candidate->face->shaper);
      FT_Done_Face(static_cast<FT_Face>(candidate->face->rasteriser));
    }
    FcCharSetDestroy(candidate->charset);
  }
  if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
  if (config_ != nullptr) FcConfigDestroy(static_cast<FcConfig*>(config_));
}

// A repeated path and index returns the existing id and ignores the new charset; a candidate
// without one gets an empty set, so Covers reports nothing for it.
std::uint32_t NativeFontCollection::IdOf(const std::string& path, int index, void* charset) {
  auto found = ids_.find({path, index});
  if (found != ids_.end()) return found->second;
  auto candidate = std::make_unique<Candidate>();
  candidate->path = path;
  candidate->index = index;
  candidate->charset =
      charset != nullptr ? FcCharSetCopy(static_cast<FcCharSet*>(charset)) : FcCharSetCreate();
  candidates_.push_back(std::move(candidate));
  // The id is the count after the push: the third new candidate gets 3 and lives at
  // candidates_[2].
  const auto id = static_cast<std::uint32_t>(candidates_.size());
  ids_.emplace(std::make_pair(path, index), id);
  return id;
}

// Results are cached per family and bold flag; the returned reference stays valid because std::map
// never moves its elements on later inserts.
const NativeFontCollection::Chain& NativeFontCollection::ChainFor(const std::u16string& family,
                                                                  bool bold) {
  auto found = chains_.find({family, bold});
  if (found != chains_.end()) return found->second;
  Chain chain;
  if (config_ != nullptr) {
    auto* config = static_cast<FcConfig*>(config_);
    FcPattern* pattern = FcPatternCreate();
    // The requested family is always this one; the form family changes only the weight.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Open Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, WeightFor(family, bold));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Trimmed: a face that adds no character to those before it is left out.
    FcFontSet* sorted = FcFontSort(config, pattern, FcTrue, nullptr, &result);
    if (sorted != nullptr) {
      for (int i = 0; i < sorted->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* charset = nullptr;
        // A sorted font with no file name is skipped; a missing index stays 0 and a missing
        // charset stays null.
        if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
        FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &charset);
        chain.push_back(IdOf(reinterpret_cast<const char*>(file), index, charset));
      }
      FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
  }
  // An empty chain is cached too, so a collection without a configuration answers every family at
  // once.
  return chains_.emplace(std::make_pair(family, bold), std::move(chain)).first->second;
}

// A face that failed to open covers nothing, so fallback moves on to the next id; an untried face
// is judged by its charset alone.
bool NativeFontCollection::Covers(std::uint32_t id, char32_t character) const {
  if (id == 0 || id > candidates_.size()) return false;
  const Candidate& candidate = *candidates_[id - 1];
  if (candidate.tried && !candidate.face) return false;
  return FcCharSetHasChar(candidate.charset, character) != FcFalse;
}

// tried is set before any step can fail, so each candidate is opened at most once and a failure is
// never retried.
NativeFontCollection::Face* NativeFontCollection::Get(std::uint32_t id) {
  if (id == 0 || id > candidates_.size()) return nullptr;
  Candidate& candidate = *candidates_[id - 1];
  if (candidate.tried) return candidate.face.get();
  candidate.tried = true;
  if (library_ == nullptr) return nullptr;
  FT_Face ft = nullptr;
  if (FT_New_Face(static_cast<FT_Library>(library_), candidate.path.c_str(), candidate.index,
                  &ft) != 0) {
    return nullptr;
  }
  // Faces that are not scalable or report zero units per em are closed and treated as unloadable.
  if (!FT_IS_SCALABLE(ft) || ft->units_per_EM == 0) {
    FT_Done_Face(ft);
    return nullptr;
  }
  // HarfBuzz reads the file on its own; the blob and face are released once the font built on them
  // holds its own reference.
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(candidate.path.c_str());
  if (blob == nullptr) {
    FT_Done_Face(ft);
    return nullptr;
  }
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(candidate.index));
  hb_blob_destroy(blob);
  auto face = std::make_unique<Face>();
  face->path = candidate.path;
  face->index = candidate.index;
  face->shaper = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  face->rasteriser = ft;
  face->unitsPerEm = ft->units_per_EM;
  face->ascender = ft->ascender;
  face->descender = ft->descender;
  face->height = ft->height;
  candidate.face = std::move(face);
  return candidate.face.get();
}

}  // namespace dw::native
