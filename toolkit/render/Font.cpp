/*
 * Answers text width and vertical metrics for a Font, asking the platform's text engine first and
 * otherwise scaling the TrueType face's font-unit metrics to the font's size; FontCache loads each
 * family and weight once and shares that face across sizes.
 */
#include "toolkit/render/Font.h"

#include <algorithm>

#include "platform/Platform.h"
#include "toolkit/render/EngineText.h"
#include "toolkit/render/FontFace.h"
#include "toolkit/render/Utf16.h"

namespace dw {

float Font::MeasureWidth(const std::u16string& text) const {
  if (TextEngine* engine = CurrentPlatform().text) {
    const TextLayoutResult* layout =
        EngineText().Layout(*engine, text, spec_, 1, false, 0, TextDirection::LeftToRight);
    if (layout != nullptr) {
      float widest = 0;
      for (const TextLayoutLine& line : layout->lines) widest = std::max(widest, line.width);
      return widest;
    }
  }
  if (!face_) return 0;
  const long long units = face_->MeasureUnits(DecodeUtf16(text));
  // Font units times pixels per unit: 1024 units in a face with a 2048-unit em at size 16 give 8
  // pixels.
  return static_cast<float>(units) * face_->ScaleForEm(size_);
}

float Font::LineHeight() const {
  if (TextEngine* engine = CurrentPlatform().text) {
    if (const TextLayoutResult* metrics = EngineText().Metrics(*engine, spec_)) {
      return metrics->lineHeight;
    }
  }
  if (!face_) return 0;
  // Descent is negative, so subtracting it adds the depth below the baseline: 1900, -500 and 0 at
  // a 2048-unit em and size 16 give 18.75.
  return static_cast<float>(face_->Ascent() - face_->Descent() + face_->LineGap()) *
         face_->ScaleForEm(size_);
}

float Font::Ascent() const {
  if (TextEngine* engine = CurrentPlatform().text) {
    if (const TextLayoutResult* metrics = EngineText().Metrics(*engine, spec_)) {
      return metrics->ascent;
    }
  }
  if (!face_) return 0;
  return static_cast<float>(face_->Ascent()) * face_->ScaleForEm(size_);
}

Font FontCache::Get(const FontSpec& spec) {
  // Size is left out of the key: every size of one family and weight shares a face, and the Font
  // carries the size.
  const Key key{spec.family, spec.bold};
  auto found = faces_.find(key);
  if (found != faces_.end()) return Font(found->second, spec);
  FontSource* source = CurrentPlatform().fonts;
  if (!source) return Font(nullptr, spec);
  // A family the source cannot find is remembered too, so that each frame does not search
  // for it again.
  std::shared_ptr<FontFace> face = FontFace::Create(source->Load(spec.family, spec.bold));
  // The fallback family gets no fallback of its own; the loader captures this cache, which the
  // static in Fonts() keeps alive.
  if (face && spec.family != FontSource::kFallbackFamily) {
    face->SetFallback(
        [this, fallback = FontSpec{FontSource::kFallbackFamily, spec.size, spec.bold}] {
          return Get(fallback).SharedFace();
        });
  }
  faces_.emplace(key, face);
  return Font(std::move(face), spec);
}

void FontCache::Clear() {
  faces_.clear();
}

FontCache& Fonts() {
  static FontCache cache;
  return cache;
}

}  // namespace dw
