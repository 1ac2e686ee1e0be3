#include "platform/win32/DWriteTextEngine.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/win32/BidiVisualOrder.h"
#include "platform/win32/CombiningMarks.h"
#include "platform/win32/DWriteTextAnalysis.h"
#include "platform/win32/GdiFontSource.h"

namespace dw {

namespace {

// Runs longer than this are shaped in pieces: the glyph-to-text map of a shaping call holds
// 16-bit glyph indices, and one call over a huge word would take long under Wine.
constexpr std::uint32_t kLongestShapedRun = 4096;
// The advance of a character no font has, in ems, when the UI face's .notdef is blank.
constexpr float kMissingAdvanceEms = 0.6f;
// The most text one fallback question covers: the system's fallback reads what it is given
// (some read the whole remainder on every question), and a question answers for one
// script's run at most anyway.
constexpr std::uint32_t kFallbackWindow = 64;
// Questions the fallback may answer with "no font" in one line of text: characters that
// nothing maps (private use, unassigned, a script no font has) are then taken as missing
// without asking, a whole run in one step, so that such a text costs no more than others.
constexpr int kMostFailedFallbacks = 32;

bool EndsWith(const std::u16string& text, std::u16string_view suffix) {
  return text.size() >= suffix.size() &&
         std::u16string_view(text).substr(text.size() - suffix.size()) == suffix;
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}
bool IsSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}
std::uint32_t CodePointLength(std::u16string_view text, std::uint32_t at) {
  return at + 1 < text.size() && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]) ? 2 : 1;
}
char32_t CodePointAt(std::u16string_view text, std::uint32_t at) {
  if (CodePointLength(text, at) == 2) {
    return 0x10000 + ((static_cast<char32_t>(text[at]) - 0xD800) << 10) +
           (static_cast<char32_t>(text[at + 1]) - 0xDC00);
  }
  return text[at];
}

// Units no font can have: a surrogate without its other half, and the noncharacters.
bool IsNeverMapped(std::u16string_view text, std::uint32_t at) {
  const char16_t unit = text[at];
  if (IsSurrogate(unit)) return CodePointLength(text, at) == 1;
  return unit == 0xFFFE || unit == 0xFFFF || (unit >= 0xFDD0 && unit <= 0xFDEF);
}

// Format characters that steer bidi order or joining and never show themselves.
bool IsInvisibleFormat(char16_t unit) {
  return (unit >= 0x200B && unit <= 0x200F) || (unit >= 0x202A && unit <= 0x202E) ||
         (unit >= 0x2060 && unit <= 0x2069) || unit == 0xFEFF || unit == 0x00AD || unit == 0x061C;
}

// Marks that only steer the bidirectional order: they have done their work before fonts are
// chosen, and a face's own glyph for one may be a visible box.
bool IsDirectionMark(char16_t unit) {
  return unit == 0x200E || unit == 0x200F || unit == 0x061C || (unit >= 0x202A && unit <= 0x202E) ||
         (unit >= 0x2066 && unit <= 0x2069);
}

// The locale that picks a script's regional forms (Chinese, Japanese or Korean ideographs):
// the user's, from kernel32 at run time so that the imports stay as they are.
const wchar_t* UserLocale() {
  static const std::wstring locale = [] {
    using Function = int(WINAPI*)(LPWSTR, int);
    const auto function = reinterpret_cast<Function>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetUserDefaultLocaleName")));
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (function && function(name, LOCALE_NAME_MAX_LENGTH) > 0) return std::wstring(name);
    return std::wstring(L"en-us");
  }();
  return locale.c_str();
}

// The family GDI substitutes for one the system lacks ("Segoe UI" under Wine).
std::wstring GdiSubstitute(const std::wstring& family) {
  LOGFONTW description{};
  description.lfHeight = -64;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  family.copy(description.lfFaceName, LF_FACESIZE - 1);
  std::wstring chosen;
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontIndirectW(&description);
  if (dc && font) {
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    if (GetTextFaceW(dc, LF_FACESIZE, face) > 0) chosen = face;
    SelectObject(dc, old);
  }
  if (font) DeleteObject(font);
  if (dc) DeleteDC(dc);
  return chosen;
}

// The DirectWrite face of the font GDI picks for a family and weight; `chosen` receives the
// family GDI used. Needs no font collection, so the form's first texts do not wait for one.
ComPtr<IDWriteFontFace> FaceFromGdi(const DWriteLibrary& library, const std::wstring& family,
                                    int weight, std::wstring* chosen) {
  LOGFONTW description{};
  description.lfHeight = -64;
  description.lfWeight = weight;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  family.copy(description.lfFaceName, LF_FACESIZE - 1);
  ComPtr<IDWriteFontFace> face;
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontIndirectW(&description);
  if (dc && font) {
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t name[LF_FACESIZE] = {};
    if (GetTextFaceW(dc, LF_FACESIZE, name) > 0) *chosen = name;
    if (FAILED(library.gdi->CreateFontFaceFromHdc(dc, &face))) face.Reset();
    SelectObject(dc, old);
  }
  if (font) DeleteObject(font);
  if (dc) DeleteDC(dc);
  return face;
}

bool HasFamily(IDWriteFontCollection& fonts, const std::wstring& family) {
  UINT32 index = 0;
  BOOL exists = FALSE;
  return !family.empty() && SUCCEEDED(fonts.FindFamilyName(family.c_str(), &index, &exists)) &&
         exists;
}

void SetMetrics(const DWriteFace& face, float em, TextLayoutResult& result) {
  const float unit = em * face.scale / static_cast<float>(face.metrics.designUnitsPerEm);
  result.ascent = std::ceil(face.metrics.ascent * unit);
  result.descent = std::ceil(face.metrics.descent * unit);
  result.lineHeight = result.ascent + result.descent + std::round(face.metrics.lineGap * unit);
}

// One glyph of a shaped run, in the run's logical order.
struct ShapedGlyph {
  std::uint32_t face = 0;
  std::uint32_t glyph = 0;
  float advance = 0;
  float offsetX = 0;  // along the run's direction
  float offsetY = 0;  // upwards
};

// Text units [begin, end) of the composed text that shape to glyphs [firstGlyph, lastGlyph).
struct Cluster {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  std::uint32_t firstGlyph = 0;
  std::uint32_t lastGlyph = 0;
  std::uint32_t run = 0;
  float width = 0;
  bool whitespace = false;
};

struct ShapedRun {
  std::uint8_t level = 0;
};

// One line of text between hard line breaks, laid out into result's lines.
class SegmentLayout {
 public:
  SegmentLayout(const DWriteLibrary& library, DWriteFaceTable& faces,
                DWriteTextEngine::BaseFont& base, const TextParagraph& paragraph)
      : library_(library),
        faces_(faces),
        base_(base),
        paragraph_(paragraph),
        em_(paragraph.font.size * paragraph.scale) {}

  bool Run(std::u16string_view original, std::uint32_t offset, TextLayoutResult& result) {
    composed_ = ComposeMarks(original);
    const std::u16string_view text = composed_.text;
    TextAnalysisPeer peer(text, paragraph_.direction == TextDirection::RightToLeft, UserLocale());
    if (!peer.Analyse(*library_.analyzer.Get(), analysis_)) return false;
    if (!MapFonts(peer, text)) return false;
    Shape(text);
    BreakAndPlace(offset, result);
    return true;
  }

 private:
  struct FontRun {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::uint32_t face = 0;  // 0: no font has these characters
  };

  // Who draws each character: the UI face what it has, nobody what no font can have, the
  // system's fallback is asked about the rest.
  enum class Cover { Fallback, Primary, Never };

  bool MapFonts(TextAnalysisPeer& peer, std::u16string_view text) {
    const DWriteFace* primary = faces_.Find(base_.face);
    if (!primary) return false;
    const auto size = static_cast<std::uint32_t>(text.size());
    std::vector<Cover> covered(size, Cover::Fallback);
    for (std::uint32_t at = 0; at < size;) {
      const std::uint32_t length = CodePointLength(text, at);
      Cover cover = Cover::Fallback;
      if (IsDirectionMark(text[at])) {
        cover = Cover::Never;  // drawn by nobody, taking no room
      } else if (at > 0 && IsInvisibleFormat(text[at])) {
        cover = covered[at - 1];  // a joiner or bidi control goes with what it stands in
      } else if (at > 0 && IsCombiningMark(text[at]) && covered[at - 1] != Cover::Primary) {
        cover = covered[at - 1];  // a mark goes with its letter
      } else if (IsNeverMapped(text, at)) {
        cover = Cover::Never;
      } else if (primary->HasCharacter(CodePointAt(text, at))) {
        cover = Cover::Primary;
      }
      for (std::uint32_t i = at; i < at + length; ++i) covered[i] = cover;
      at += length;
    }
    for (std::uint32_t at = 0; at < size;) {
      std::uint32_t end = at + 1;
      while (end < size && covered[end] == covered[at]) ++end;
      if (covered[at] == Cover::Primary) {
        Append(at, end, base_.face);
      } else if (covered[at] == Cover::Never) {
        Append(at, end, 0);
      } else {
        MapByFallback(peer, text, at, end);
      }
      at = end;
    }
    return true;
  }

  // Where the next fallback question about [at, end) ends: at most kFallbackWindow units,
  // never between the halves of a pair.
  static std::uint32_t WindowEnd(std::u16string_view text, std::uint32_t at, std::uint32_t end) {
    std::uint32_t stop = std::min(end, at + kFallbackWindow);
    if (stop < end && IsLowSurrogate(text[stop]) && IsHighSurrogate(text[stop - 1])) ++stop;
    return stop;
  }

  // A face the fallback gave earlier in this line that has the character: the same script
  // again after a word of another asks nothing new.
  std::uint32_t EarlierFallbackFace(char32_t character) const {
    for (std::uint32_t face : fallback_faces_) {
      const DWriteFace* known = faces_.Find(face);
      if (known && known->HasCharacter(character)) return face;
    }
    return 0;
  }

  // How far from `at` (before `end`) the characters are all in `face`.
  std::uint32_t RunInFace(std::u16string_view text, std::uint32_t at, std::uint32_t end,
                          std::uint32_t face) const {
    const DWriteFace* known = faces_.Find(face);
    std::uint32_t stop = at;
    while (stop < end) {
      const bool goesAlong = stop > at && IsInvisibleFormat(text[stop]);
      if (!goesAlong && !(known && known->HasCharacter(CodePointAt(text, stop)))) break;
      stop += CodePointLength(text, stop);
    }
    return std::min(stop, end);
  }

  void MapByFallback(TextAnalysisPeer& peer, std::u16string_view text, std::uint32_t begin,
                     std::uint32_t end) {
    const DWriteSystemFonts* system = LoadSystemFonts();
    if (system) ResolveFallbackFamily(*system);
    if (!system || base_.fallbackFamily.empty()) {
      for (std::uint32_t at = begin; at < end; at += CodePointLength(text, at)) {
        Append(at, std::min(end, at + CodePointLength(text, at)), 0);
      }
      return;
    }
    std::uint32_t at = begin;
    while (at < end) {
      // A loose mark stays with its letter when the letter's face has it.
      if (!font_runs_.empty() && font_runs_.back().face != 0 && font_runs_.back().end == at &&
          IsCombiningMark(text[at])) {
        const DWriteFace* previous = faces_.Find(font_runs_.back().face);
        if (previous && previous->HasCharacter(text[at])) {
          font_runs_.back().end = at + 1;
          ++at;
          continue;
        }
      }
      const std::uint32_t length = std::min(end - at, CodePointLength(text, at));
      if (const std::uint32_t face = EarlierFallbackFace(CodePointAt(text, at))) {
        const std::uint32_t stop = RunInFace(text, at, end, face);
        Append(at, stop, face);
        at = stop;
        continue;
      }
      if (failed_fallbacks_ >= kMostFailedFallbacks) {
        // Enough was asked in vain: what no face of this line has is missing, in one step.
        std::uint32_t stop = at + length;
        while (stop < end && EarlierFallbackFace(CodePointAt(text, stop)) == 0) {
          stop += CodePointLength(text, stop);
        }
        Append(at, std::min(stop, end), 0);
        at = std::min(stop, end);
        continue;
      }
      UINT32 mapped = 0;
      ComPtr<IDWriteFont> font;
      FLOAT scale = 1;
      const std::uint32_t window = WindowEnd(text, at, end);
      const HRESULT hr = system->fallback->MapCharacters(
          &peer, at, window - at, system->fonts.Get(), base_.fallbackFamily.c_str(),
          base_.fallbackWeight, DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL, &mapped,
          &font, &scale);
      std::uint32_t face = 0;
      if (SUCCEEDED(hr) && font) face = faces_.IdOf(*font.Get(), scale);
      if (FAILED(hr) || mapped == 0 || mapped > window - at || face == 0) {
        // No face for what starts here: one character is missing, the rest is asked again
        // (some systems report the whole remainder unmapped after one missing character).
        ++failed_fallbacks_;
        Append(at, at + length, 0);
        at += length;
        continue;
      }
      if (std::find(fallback_faces_.begin(), fallback_faces_.end(), face) ==
          fallback_faces_.end()) {
        fallback_faces_.push_back(face);
      }
      Append(at, at + mapped, face);
      at += mapped;
    }
  }

  // The family and weight of the system's collection that fallback starts from: the UI
  // family ("Segoe UI Light" is "Segoe UI" at 300 there), or the family GDI puts in place
  // of one the system lacks ("Segoe UI" under Wine).
  void ResolveFallbackFamily(const DWriteSystemFonts& system) {
    if (base_.fallbackResolved) return;
    base_.fallbackResolved = true;
    const TextFontSpec& spec = paragraph_.font;
    std::u16string stem = spec.family;
    DWRITE_FONT_WEIGHT weight = spec.bold ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL;
    if (!spec.bold && EndsWith(spec.family, u" Semilight")) {
      stem.resize(stem.size() - 10);
      weight = DWRITE_FONT_WEIGHT_SEMI_LIGHT;
    } else if (!spec.bold && EndsWith(spec.family, u" Light")) {
      stem.resize(stem.size() - 6);
      weight = DWRITE_FONT_WEIGHT_LIGHT;
    }
    const std::wstring whole(spec.family.begin(), spec.family.end());
    std::wstring family(stem.begin(), stem.end());
    if (weight != DWRITE_FONT_WEIGHT_NORMAL && weight != DWRITE_FONT_WEIGHT_BOLD &&
        HasFamily(*system.fonts.Get(), whole)) {
      family = whole;  // a system that lists the light face as a family of its own
      weight = DWRITE_FONT_WEIGHT_NORMAL;
    }
    if (!HasFamily(*system.fonts.Get(), family)) family = GdiSubstitute(family);
    if (!HasFamily(*system.fonts.Get(), family)) return;
    base_.fallbackFamily = family;
    base_.fallbackWeight = weight;
  }

  void Append(std::uint32_t begin, std::uint32_t end, std::uint32_t face) {
    if (!font_runs_.empty() && font_runs_.back().face == face && font_runs_.back().end == begin) {
      font_runs_.back().end = end;
    } else {
      font_runs_.push_back({begin, end, face});
    }
  }

  void Shape(std::u16string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    std::size_t script = 0;
    std::size_t font = 0;
    std::uint32_t at = 0;
    while (at < size) {
      while (analysis_.scripts[script].end <= at) ++script;
      while (font_runs_[font].end <= at) ++font;
      const std::uint32_t natural =
          std::min({analysis_.scripts[script].end, font_runs_[font].end, size});
      // Looked at no further than one piece: the scan is linear in the text however the
      // runs fall.
      const std::uint32_t limit = std::min(natural, at + kLongestShapedRun);
      const std::uint8_t level = analysis_.levels[at];
      std::uint32_t end = at + 1;
      while (end < limit && analysis_.levels[end] == level) ++end;
      if (end == limit && limit < natural && analysis_.levels[end] == level) {
        // A piece of a longer run ends before a character: not inside a pair, not before a
        // mark (of which a letter keeps a bounded number).
        const std::uint32_t longest = end;
        while (end > at + 1 && longest - end <= kMostMarksPerBase &&
               ((IsLowSurrogate(text[end]) && IsHighSurrogate(text[end - 1])) ||
                IsCombiningMark(text[end]))) {
          --end;
        }
      }
      const auto run = static_cast<std::uint32_t>(runs_.size());
      runs_.push_back({level});
      if (font_runs_[font].face == 0 ||
          !ShapeRun(text, at, end, font_runs_[font].face, analysis_.scripts[script].script, run)) {
        AddMissing(text, at, end, run);
      }
      at = end;
    }
  }

  bool ShapeRun(std::u16string_view text, std::uint32_t begin, std::uint32_t end,
                std::uint32_t faceId, const DWRITE_SCRIPT_ANALYSIS& script, std::uint32_t run) {
    const DWriteFace* face = faces_.Find(faceId);
    if (!face) return false;
    const UINT32 length = end - begin;
    const auto* units = reinterpret_cast<const WCHAR*>(text.data() + begin);
    const BOOL rightToLeft = runs_[run].level % 2 == 1;
    // A run of one character (scripts or faces changing at every character) is shaped once
    // per line: a shaping call costs far more than the character.
    const bool single = length == CodePointLength(text, begin);
    const std::uint64_t key = (std::uint64_t{faceId} << 40) ^
                              (std::uint64_t{CodePointAt(text, begin)} << 18) ^
                              (std::uint64_t{script.script} << 2) ^
                              (std::uint64_t{static_cast<std::uint32_t>(script.shapes)} << 1) ^
                              static_cast<std::uint64_t>(rightToLeft);
    if (single) {
      auto known = single_glyphs_.find(key);
      ShapedGlyph glyph;
      if (known != single_glyphs_.end()) {
        glyph = known->second;
      } else if (!NominalGlyph(*face, faceId, CodePointAt(text, begin), rightToLeft, script,
                               glyph)) {
        glyph.face = 0;
      }
      if (glyph.face != 0) {
        Cluster cluster;
        cluster.begin = begin;
        cluster.end = end;
        cluster.firstGlyph = static_cast<std::uint32_t>(glyphs_.size());
        cluster.lastGlyph = cluster.firstGlyph + 1;
        cluster.run = run;
        glyphs_.push_back(glyph);
        AddCluster(cluster);
        return true;
      }
    }
    std::vector<UINT16> clusterMap(length);
    std::vector<DWRITE_SHAPING_TEXT_PROPERTIES> textProperties(length);
    std::vector<UINT16> glyphs;
    std::vector<DWRITE_SHAPING_GLYPH_PROPERTIES> glyphProperties;
    UINT32 glyphCount = 0;
    HRESULT hr = E_NOT_SUFFICIENT_BUFFER;
    for (UINT32 capacity = length * 3 / 2 + 16; hr == E_NOT_SUFFICIENT_BUFFER && capacity < 65536;
         capacity *= 2) {
      glyphs.resize(capacity);
      glyphProperties.resize(capacity);
      hr = library_.analyzer->GetGlyphs(units, length, face->face.Get(), FALSE, rightToLeft,
                                        &script, UserLocale(), nullptr, nullptr, nullptr, 0,
                                        capacity, clusterMap.data(), textProperties.data(),
                                        glyphs.data(), glyphProperties.data(), &glyphCount);
    }
    if (FAILED(hr) || glyphCount == 0 || glyphCount > glyphs.size()) return false;
    std::vector<FLOAT> advances(glyphCount);
    std::vector<DWRITE_GLYPH_OFFSET> offsets(glyphCount);
    if (FAILED(library_.analyzer->GetGlyphPlacements(
            units, clusterMap.data(), textProperties.data(), length, glyphs.data(),
            glyphProperties.data(), glyphCount, face->face.Get(), em_ * face->scale, FALSE,
            rightToLeft, &script, UserLocale(), nullptr, nullptr, 0, advances.data(),
            offsets.data()))) {
      return false;
    }
    const auto firstGlyph = static_cast<std::uint32_t>(glyphs_.size());
    for (UINT32 g = 0; g < glyphCount; ++g) {
      glyphs_.push_back(
          {faceId, glyphs[g], advances[g], offsets[g].advanceOffset, offsets[g].ascenderOffset});
    }
    if (single && glyphCount == 1 && single_glyphs_.size() < kMostSingleGlyphs) {
      single_glyphs_.emplace(key, glyphs_.back());
    }
    // Clusters from the map: units that share a first glyph are one cluster.
    UINT32 unit = 0;
    while (unit < length) {
      UINT32 next = unit + 1;
      while (next < length && clusterMap[next] == clusterMap[unit]) ++next;
      const UINT32 lastGlyph = next < length ? clusterMap[next] : glyphCount;
      Cluster cluster;
      cluster.begin = begin + unit;
      cluster.end = begin + next;
      cluster.firstGlyph = firstGlyph + std::min<UINT32>(clusterMap[unit], glyphCount);
      cluster.lastGlyph = firstGlyph + std::max<UINT32>(std::min(lastGlyph, glyphCount),
                                                        cluster.firstGlyph - firstGlyph);
      // Format characters (the direction marks around a percentage) take no room and show
      // nothing, whatever glyph a face has for them.
      bool invisible = true;
      for (UINT32 at = unit; at < next && invisible; ++at) {
        invisible = IsInvisibleFormat(text[begin + at]);
      }
      if (invisible) {
        UINT16 blank = 0;
        const UINT32 space = U' ';
        face->face->GetGlyphIndices(&space, 1, &blank);
        for (std::uint32_t g = cluster.firstGlyph; g < cluster.lastGlyph; ++g) {
          glyphs_[g] = {faceId, blank, 0, 0, 0};
        }
      }
      cluster.run = run;
      AddCluster(cluster);
      unit = next;
    }
    return true;
  }

  // One character alone, left to right, in a script shaped by default: its glyph is the
  // face's own for it and its advance the glyph's, as shaping would give (no neighbour to
  // join, kern or reorder with), without a shaping call, which costs more than a hundred
  // characters under Wine. Marks and what reads right to left (mirrored forms) are shaped.
  bool NominalGlyph(const DWriteFace& face, std::uint32_t faceId, char32_t character,
                    BOOL rightToLeft, const DWRITE_SCRIPT_ANALYSIS& script,
                    ShapedGlyph& glyph) const {
    if (rightToLeft || script.shapes != DWRITE_SCRIPT_SHAPES_DEFAULT || character < 0x20 ||
        (character < 0x10000 && (IsCombiningMark(static_cast<char16_t>(character)) ||
                                 IsInvisibleFormat(static_cast<char16_t>(character))))) {
      // Marks and format characters (a percentage's direction marks) take their place and
      // their width from shaping: a font's own glyph for them may be visible.
      return false;
    }
    const auto codePoint = static_cast<UINT32>(character);
    UINT16 index = 0;
    DWRITE_GLYPH_METRICS metrics{};
    if (FAILED(face.face->GetGlyphIndices(&codePoint, 1, &index)) || index == 0 ||
        FAILED(face.face->GetDesignGlyphMetrics(&index, 1, &metrics, FALSE)) ||
        metrics.advanceWidth == 0) {
      return false;
    }
    glyph = {faceId, index,
             static_cast<float>(metrics.advanceWidth) * em_ * face.scale /
                 static_cast<float>(face.metrics.designUnitsPerEm),
             0, 0};
    return true;
  }

  // Characters no face has: each a box (the UI face's .notdef, or one the toolkit draws),
  // except format characters, which take no room.
  void AddMissing(std::u16string_view text, std::uint32_t begin, std::uint32_t end,
                  std::uint32_t run) {
    for (std::uint32_t at = begin; at < end;) {
      const std::uint32_t next = std::min(end, at + CodePointLength(text, at));
      Cluster cluster;
      cluster.begin = at;
      cluster.end = next;
      cluster.firstGlyph = static_cast<std::uint32_t>(glyphs_.size());
      cluster.lastGlyph = cluster.firstGlyph + 1;
      cluster.run = run;
      if (IsInvisibleFormat(text[at])) {
        cluster.lastGlyph = cluster.firstGlyph;
      } else if (base_.notdefHasInk) {
        glyphs_.push_back({base_.face, 0, base_.notdefAdvance * em_, 0, 0});
      } else {
        glyphs_.push_back({0, kMissingGlyphBox, std::round(kMissingAdvanceEms * em_), 0, 0});
      }
      AddCluster(cluster);
      at = next;
    }
  }

  void AddCluster(Cluster& cluster) {
    cluster.width = 0;
    for (std::uint32_t g = cluster.firstGlyph; g < cluster.lastGlyph; ++g) {
      cluster.width += glyphs_[g].advance;
    }
    cluster.whitespace = true;
    for (std::uint32_t at = cluster.begin; at < cluster.end; ++at) {
      cluster.whitespace = cluster.whitespace && analysis_.breakpoints[at].isWhitespace;
    }
    clusters_.push_back(cluster);
  }

  static bool Fits(float width, float maxWidth) {
    return width <= maxWidth + 0.01f + maxWidth * 1e-5f;
  }

  void BreakAndPlace(std::uint32_t offset, TextLayoutResult& result) {
    const std::size_t count = clusters_.size();
    if (count == 0) {
      TextLayoutLine line;
      line.begin = line.end = offset;
      line.ascent = result.ascent;
      line.descent = result.descent;
      result.lines.push_back(std::move(line));
      return;
    }
    std::vector<float> before(count + 1, 0);  // widths of the clusters before each
    for (std::size_t c = 0; c < count; ++c) before[c + 1] = before[c] + clusters_[c].width;
    const bool wrap = paragraph_.wrap;
    std::size_t start = 0;
    while (start < count) {
      std::size_t end = count;
      std::size_t lastBreak = start;
      for (std::size_t c = start; c < count; ++c) {
        if (c > start && CanBreakBefore(analysis_.breakpoints, clusters_[c].begin)) {
          const DWRITE_LINE_BREAKPOINT& previous = analysis_.breakpoints[clusters_[c].begin - 1];
          const DWRITE_LINE_BREAKPOINT& next = analysis_.breakpoints[clusters_[c].begin];
          if (previous.breakConditionAfter == DWRITE_BREAK_CONDITION_MUST_BREAK ||
              next.breakConditionBefore == DWRITE_BREAK_CONDITION_MUST_BREAK) {
            end = c;
            break;
          }
          lastBreak = c;
        }
        if (wrap && c > start && !clusters_[c].whitespace &&
            !Fits(before[c + 1] - before[start], paragraph_.maxWidth)) {
          end = lastBreak > start ? lastBreak : c;
          break;
        }
      }
      Place(start, end, offset, before, result);
      start = end;
      // Spaces at a wrap point go with the line they end.
      if (wrap) {
        while (start < count && clusters_[start].whitespace) ++start;
      }
    }
  }

  void Place(std::size_t start, std::size_t end, std::uint32_t offset,
             const std::vector<float>& before, TextLayoutResult& result) {
    std::size_t shown = end;
    while (shown > start && clusters_[shown - 1].whitespace) --shown;
    TextLayoutLine line;
    line.begin = offset + composed_.origins[clusters_[start].begin];
    line.end = offset +
               composed_.origins[shown > start ? clusters_[shown - 1].end : clusters_[start].begin];
    line.width = before[shown] - before[start];
    line.ascent = result.ascent;
    line.descent = result.descent;
    // The line's pieces of runs, in logical order, then visually.
    struct Piece {
      std::size_t first = 0;
      std::size_t last = 0;  // clusters [first, last)
    };
    std::vector<Piece> pieces;
    std::vector<std::uint8_t> levels;
    for (std::size_t c = start; c < shown; ++c) {
      if (pieces.empty() || clusters_[c].run != clusters_[pieces.back().first].run) {
        pieces.push_back({c, c + 1});
        levels.push_back(runs_[clusters_[c].run].level);
      } else {
        pieces.back().last = c + 1;
      }
    }
    float pen = 0;
    for (std::size_t index : VisualOrder(levels)) {
      const Piece& piece = pieces[index];
      const bool rightToLeft = levels[index] % 2 == 1;
      const std::uint32_t firstGlyph = clusters_[piece.first].firstGlyph;
      const std::uint32_t lastGlyph = clusters_[piece.last - 1].lastGlyph;
      for (std::uint32_t i = firstGlyph; i < lastGlyph; ++i) {
        const std::uint32_t g = rightToLeft ? lastGlyph - 1 - (i - firstGlyph) : i;
        const ShapedGlyph& glyph = glyphs_[g];
        PositionedGlyph placed;
        placed.face = glyph.face;
        placed.glyph = glyph.glyph;
        placed.x = pen + (rightToLeft ? -glyph.offsetX : glyph.offsetX);
        placed.y = -glyph.offsetY;
        placed.advance = glyph.advance;
        placed.cluster =
            offset + composed_.origins[ClusterBeginOfGlyph(piece.first, piece.last, g)];
        pen += glyph.advance;
        line.glyphs.push_back(placed);
        if (const DWriteFace* face = faces_.Find(glyph.face)) {
          const float unit = em_ * face->scale / face->metrics.designUnitsPerEm;
          line.ascent = std::max(line.ascent, std::ceil(face->metrics.ascent * unit));
          line.descent = std::max(line.descent, std::ceil(face->metrics.descent * unit));
        }
      }
    }
    result.lines.push_back(std::move(line));
  }

  // The first text unit of the cluster that a glyph of clusters [first, last) belongs to.
  std::uint32_t ClusterBeginOfGlyph(std::size_t first, std::size_t last,
                                    std::uint32_t glyph) const {
    const auto begin = clusters_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = clusters_.begin() + static_cast<std::ptrdiff_t>(last);
    const auto after = std::upper_bound(
        begin, end, glyph, [](std::uint32_t g, const Cluster& c) { return g < c.firstGlyph; });
    return after == begin ? begin->begin : std::prev(after)->begin;
  }

  const DWriteLibrary& library_;
  DWriteFaceTable& faces_;
  DWriteTextEngine::BaseFont& base_;
  const TextParagraph& paragraph_;
  float em_;
  ComposedText composed_;
  TextAnalysis analysis_;
  std::vector<FontRun> font_runs_;
  // One-character runs shaped in this line: the glyph by face, character, script and
  // direction.
  static constexpr std::size_t kMostSingleGlyphs = 4096;
  std::unordered_map<std::uint64_t, ShapedGlyph> single_glyphs_;
  // The faces the fallback gave in this line, in the order it gave them.
  std::vector<std::uint32_t> fallback_faces_;
  int failed_fallbacks_ = 0;
  std::vector<ShapedRun> runs_;
  std::vector<ShapedGlyph> glyphs_;
  std::vector<Cluster> clusters_;
};

}  // namespace

DWriteTextEngine::BaseFont* DWriteTextEngine::Resolve(const TextFontSpec& spec) {
  const auto key = std::make_pair(spec.family, spec.bold);
  if (auto found = bases_.find(key); found != bases_.end()) return &found->second;
  const DWriteLibrary* library = LoadDWrite();
  if (!library) return nullptr;

  // The face GDI picks, as the stand-in renderer's faces are found: a light face the system
  // lacks becomes the UI family at that weight.
  const std::wstring family(spec.family.begin(), spec.family.end());
  const int weight = GdiWeightFor(spec.family, spec.bold);
  std::wstring chosen;
  ComPtr<IDWriteFontFace> primary = FaceFromGdi(*library, family, weight, &chosen);
  const bool lightFace = weight != FW_NORMAL && weight != FW_BOLD;
  if (lightFace && (!primary || chosen != family) && family.rfind(L' ') != std::wstring::npos) {
    if (ComPtr<IDWriteFontFace> stem =
            FaceFromGdi(*library, family.substr(0, family.rfind(L' ')), weight, &chosen)) {
      primary = stem;
    }
  }
  if (!primary) return nullptr;

  BaseFont base;
  base.face = faces_.IdOf(*primary.Get(), L"gdi|" + chosen + L"|" + std::to_wstring(weight) + L"|" +
                                              std::to_wstring(primary->GetSimulations()));
  const DWriteFace* face = faces_.Find(base.face);
  if (!face) return nullptr;
  const UINT16 notdef = 0;
  DWRITE_GLYPH_METRICS metrics{};
  if (SUCCEEDED(face->face->GetDesignGlyphMetrics(&notdef, 1, &metrics, FALSE))) {
    const auto width =
        static_cast<int>(metrics.advanceWidth) - metrics.leftSideBearing - metrics.rightSideBearing;
    base.notdefHasInk = metrics.advanceWidth > 0 && width > 0;
    base.notdefAdvance = static_cast<float>(metrics.advanceWidth) / face->metrics.designUnitsPerEm;
  }
  return &bases_.emplace(key, base).first->second;
}

bool DWriteTextEngine::Metrics(const TextFontSpec& font, float scale, TextLayoutResult& metrics) {
  metrics = {};
  const BaseFont* base = Resolve(font);
  const DWriteFace* face = base ? faces_.Find(base->face) : nullptr;
  if (!face || !(font.size * scale > 0)) return false;
  SetMetrics(*face, font.size * scale, metrics);
  return true;
}

bool DWriteTextEngine::Layout(const TextParagraph& paragraph, TextLayoutResult& result) {
  if (!Metrics(paragraph.font, paragraph.scale, result)) return false;
  const DWriteLibrary* library = LoadDWrite();
  BaseFont* base = Resolve(paragraph.font);
  const std::u16string_view text = paragraph.text;
  if (text.empty()) return true;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool atEnd = i == text.size();
    if (!atEnd && text[i] != u'\n' && text[i] != u'\r') continue;
    SegmentLayout segment(*library, faces_, *base, paragraph);
    if (!segment.Run(text.substr(start, i - start), static_cast<std::uint32_t>(start), result)) {
      return false;
    }
    if (!atEnd && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  return true;
}

bool DWriteTextEngine::Rasterize(std::uint32_t faceId, std::uint32_t glyph, float pixelSize,
                                 float subpixelX, GlyphCoverage& mask) {
  mask = {};
  const DWriteLibrary* library = LoadDWrite();
  const DWriteFace* face = faces_.Find(faceId);
  if (!library || !face || glyph > 0xFFFF || !(pixelSize > 0) || !(pixelSize < 4096)) {
    return false;
  }
  const auto index = static_cast<UINT16>(glyph);
  const FLOAT advance = 0;
  DWRITE_GLYPH_RUN run{};
  run.fontFace = face->face.Get();
  run.fontEmSize = pixelSize * face->scale;
  run.glyphCount = 1;
  run.glyphIndices = &index;
  run.glyphAdvances = &advance;
  ComPtr<IDWriteGlyphRunAnalysis> analysis;
  if (FAILED(library->factory->CreateGlyphRunAnalysis(
          &run, nullptr, DWRITE_RENDERING_MODE_NATURAL_SYMMETRIC, DWRITE_MEASURING_MODE_NATURAL,
          DWRITE_GRID_FIT_MODE_DEFAULT, DWRITE_TEXT_ANTIALIAS_MODE_GRAYSCALE, subpixelX, 0,
          &analysis)) ||
      !analysis) {
    return false;
  }
  RECT bounds{};
  if (FAILED(analysis->GetAlphaTextureBounds(DWRITE_TEXTURE_ALIASED_1x1, &bounds))) return false;
  if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) return true;  // no ink
  mask.width = bounds.right - bounds.left;
  mask.height = bounds.bottom - bounds.top;
  mask.left = bounds.left;
  mask.top = bounds.top;
  mask.coverage.resize(static_cast<std::size_t>(mask.width) * mask.height);
  if (FAILED(analysis->CreateAlphaTexture(DWRITE_TEXTURE_ALIASED_1x1, &bounds, mask.coverage.data(),
                                          static_cast<UINT32>(mask.coverage.size())))) {
    mask = {};
    return false;
  }
  return true;
}

}  // namespace dw
