/*
 * Gives each distinct face a 1-based id, which is its index in faces_ plus one. A text key built
 * from family, face name, weight, style, stretch, simulations and scale makes equal fonts share an
 * id. Fallback fonts are first looked up by object address and scale in known_, which holds a
 * reference to each font so that its address cannot pass to another object. The costlier name key
 * is built only when that lookup misses.
 */
#include "platform/win32/DWriteFaceTable.h"

namespace dw {

namespace {

// Returns the first localized string, or empty when there is none or a call fails. The length
// excludes the terminator, so one more unit is allocated and then trimmed.
std::wstring FirstString(IDWriteLocalizedStrings* strings) {
  UINT32 length = 0;
  if (!strings || strings->GetCount() == 0 || FAILED(strings->GetStringLength(0, &length))) {
    return {};
  }
  std::wstring text(length + 1, L'\0');
  if (FAILED(strings->GetString(0, text.data(), length + 1))) return {};
  text.resize(length);
  return text;
}

// What tells two fonts apart: the family, the face within it, the simulations and the scale.
std::wstring KeyOf(IDWriteFont& font, float scale) {
  std::wstring key = L"system|";
  ComPtr<IDWriteFontFamily> family;
  ComPtr<IDWriteLocalizedStrings> familyNames;
  if (SUCCEEDED(font.GetFontFamily(&family)) && family &&
      SUCCEEDED(family->GetFamilyNames(&familyNames))) {
    key += FirstString(familyNames.Get());
  }
  ComPtr<IDWriteLocalizedStrings> faceNames;
  if (SUCCEEDED(font.GetFaceNames(&faceNames))) key += L'|' + FirstString(faceNames.Get());
  key += L'|' + std::to_wstring(font.GetWeight()) + L'|' + std::to_wstring(font.GetStyle()) + L'|' +
         std::to_wstring(font.GetStretch()) + L'|' + std::to_wstring(font.GetSimulations()) + L'|' +
         std::to_wstring(scale);
  return key;
}

}  // namespace

bool DWriteFace::HasCharacter(char32_t character) const {
  const auto codePoint = static_cast<UINT32>(character);
  UINT16 glyph = 0;
  return SUCCEEDED(face->GetGlyphIndices(&codePoint, 1, &glyph)) && glyph != 0;
}

std::uint32_t DWriteFaceTable::IdOf(IDWriteFont& font, float scale) {
  const auto address = std::make_pair(&font, scale);
  // This lookup by address skips KeyOf, whose name queries cost more than a shaping call.
  if (auto known = known_.find(address); known != known_.end()) return known->second.second;
  const std::wstring key = KeyOf(font, scale);
  std::uint32_t id = 0;
  if (auto found = ids_.find(key); found != ids_.end()) {
    id = found->second;
  } else {
    ComPtr<IDWriteFontFace> face;
    if (FAILED(font.CreateFontFace(&face)) || !face) return 0;
    id = Add(std::move(face), scale, key);
  }
  // A failed font (id 0) is never remembered. Once kMostKnownFonts are held, new fonts are still
  // given ids but are named again each time they come back.
  if (id != 0 && known_.size() < kMostKnownFonts) {
    known_.emplace(address, std::make_pair(ComPtr<IDWriteFont>(&font), id));
  }
  return id;
}

std::uint32_t DWriteFaceTable::IdOf(IDWriteFontFace& face, const std::wstring& key) {
  if (auto found = ids_.find(key); found != ids_.end()) return found->second;
  // Faces picked by GDI have no fallback scale, so they are stored at 1.
  return Add(ComPtr<IDWriteFontFace>(&face), 1, key);
}

std::uint32_t DWriteFaceTable::Add(ComPtr<IDWriteFontFace> face, float scale,
                                   const std::wstring& key) {
  DWriteFace entry;
  entry.face = std::move(face);
  // A scale that is not positive is stored as 1.
  entry.scale = scale > 0 ? scale : 1;
  entry.face->GetMetrics(&entry.metrics);
  // A face with zero design units per em would make the em-scaling divisions divide by zero. It
  // gets no id and no key, so a later request tries again.
  if (entry.metrics.designUnitsPerEm == 0) return 0;
  faces_.push_back(std::move(entry));
  // Right after the push, the size equals the new face's index plus one.
  const auto id = static_cast<std::uint32_t>(faces_.size());
  ids_.emplace(key, id);
  return id;
}

const DWriteFace* DWriteFaceTable::Find(std::uint32_t id) const {
  // Id 0 and ids past the end are both unknown.
  return id >= 1 && id <= faces_.size() ? &faces_[id - 1] : nullptr;
}

}  // namespace dw
