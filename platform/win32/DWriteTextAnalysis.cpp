/*
 * Implements both sides of DirectWrite's analyser protocol on one object. As the source it hands
 * out the paragraph's text, direction and locale. As the sink it writes script runs, bidi levels
 * and breakpoints into the TextAnalysis that Analyse points analysis_ at for the span of its three
 * analyser calls. Sink calls made outside that span, or with ranges outside the text, get
 * E_INVALIDARG. Every COM entry point constructs a FloatingPointGuard for the length of the call.
 * CanBreakBefore afterwards combines the collected breakpoints of two neighbouring units.
 */
#include "platform/win32/DWriteTextAnalysis.h"

#include <algorithm>

#include "platform/FloatingPointGuard.h"

namespace dw {

namespace {

// Sorts the runs by start, then checks that they tile [0, size) with no gap or overlap. Example:
// [0,3),[3,7) cover a size of 7, while [0,3),[4,7) fail at 4 and [0,5),[3,7) fail at 3.
bool ScriptsCoverText(std::vector<ScriptRun>& scripts, std::uint32_t size) {
  std::sort(scripts.begin(), scripts.end(),
            [](const ScriptRun& a, const ScriptRun& b) { return a.begin < b.begin; });
  std::uint32_t at = 0;
  for (const ScriptRun& run : scripts) {
    if (run.begin != at) return false;
    at = run.end;
  }
  return at == size;
}

}  // namespace

TextAnalysisPeer::TextAnalysisPeer(std::u16string_view text, bool rightToLeft,
                                   const wchar_t* locale)
    : text_(text),
      size_(static_cast<UINT32>(text.size())),
      right_to_left_(rightToLeft),
      locale_(locale) {}

bool TextAnalysisPeer::Analyse(IDWriteTextAnalyzer& analyzer, TextAnalysis& analysis) {
  analysis.scripts.clear();
  // Units that the bidi sink never reports keep the paragraph's base level: 1 for right to left, 0
  // for left to right.
  analysis.levels.assign(size_, right_to_left_ ? 1 : 0);
  analysis.breakpoints.assign(size_, DWRITE_LINE_BREAKPOINT{});
  // An empty text succeeds with no script runs and the analysers are never called.
  if (size_ == 0) return true;
  // analysis_ is set only around the three calls, so sink calls at any other time are refused.
  analysis_ = &analysis;
  // The calls short-circuit: after one fails, the later analysers do not run.
  const bool analysed = SUCCEEDED(analyzer.AnalyzeScript(this, 0, size_, this)) &&
                        SUCCEEDED(analyzer.AnalyzeBidi(this, 0, size_, this)) &&
                        SUCCEEDED(analyzer.AnalyzeLineBreakpoints(this, 0, size_, this));
  analysis_ = nullptr;
  if (!analysed) return false;
  // Besides checking coverage, this call sorts the runs, and callers rely on them being in order.
  if (!ScriptsCoverText(analysis.scripts, size_)) {
    // An analyser that leaves gaps: one run of the default script keeps the text whole.
    analysis.scripts.assign(1, ScriptRun{0, size_, DWRITE_SCRIPT_ANALYSIS{}});
  }
  return true;
}

HRESULT TextAnalysisPeer::QueryInterface(REFIID id, void** object) {
  const FloatingPointGuard floatingPoint;
  if (!object) return E_POINTER;
  // The interface pointer is handed out without a reference added, because the counts are fixed at
  // 1.
  if (id == __uuidof(IUnknown) || id == __uuidof(IDWriteTextAnalysisSource)) {
    *object = static_cast<IDWriteTextAnalysisSource*>(this);
  } else if (id == __uuidof(IDWriteTextAnalysisSink)) {
    *object = static_cast<IDWriteTextAnalysisSink*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  return S_OK;
}

HRESULT TextAnalysisPeer::GetTextAtPosition(UINT32 position, const WCHAR** text, UINT32* length) {
  const FloatingPointGuard floatingPoint;
  // Past the end, an empty chunk with S_OK marks the end of the text. Otherwise the whole
  // remainder from position is given at once.
  if (position >= size_) {
    *text = nullptr;
    *length = 0;
  } else {
    *text = reinterpret_cast<const WCHAR*>(text_.data()) + position;
    *length = size_ - position;
  }
  return S_OK;
}

HRESULT TextAnalysisPeer::GetTextBeforePosition(UINT32 position, const WCHAR** text,
                                                UINT32* length) {
  const FloatingPointGuard floatingPoint;
  // The text before position is the prefix [0, position), which is empty at position 0.
  if (position == 0 || position > size_) {
    *text = nullptr;
    *length = 0;
  } else {
    *text = reinterpret_cast<const WCHAR*>(text_.data());
    *length = position;
  }
  return S_OK;
}

DWRITE_READING_DIRECTION TextAnalysisPeer::GetParagraphReadingDirection() {
  const FloatingPointGuard floatingPoint;
  return right_to_left_ ? DWRITE_READING_DIRECTION_RIGHT_TO_LEFT
                        : DWRITE_READING_DIRECTION_LEFT_TO_RIGHT;
}

HRESULT TextAnalysisPeer::GetLocaleName(UINT32 position, UINT32* length, const WCHAR** locale) {
  // One locale applies from position to the end, so a single answer covers the rest of the text.
  const FloatingPointGuard floatingPoint;
  *length = position < size_ ? size_ - position : 0;
  *locale = locale_;
  return S_OK;
}

HRESULT TextAnalysisPeer::GetNumberSubstitution(UINT32 position, UINT32* length,
                                                IDWriteNumberSubstitution** substitution) {
  // No number substitution is given, for the rest of the text from position.
  const FloatingPointGuard floatingPoint;
  *length = position < size_ ? size_ - position : 0;
  *substitution = nullptr;
  return S_OK;
}

HRESULT TextAnalysisPeer::SetScriptAnalysis(UINT32 position, UINT32 length,
                                            const DWRITE_SCRIPT_ANALYSIS* script) {
  const FloatingPointGuard floatingPoint;
  // Runs may arrive in any order and are sorted once all the analysers are done.
  if (!analysis_ || !Inside(position, length) || !script) return E_INVALIDARG;
  analysis_->scripts.push_back({position, position + length, *script});
  return S_OK;
}

HRESULT TextAnalysisPeer::SetLineBreakpoints(UINT32 position, UINT32 length,
                                             const DWRITE_LINE_BREAKPOINT* points) {
  const FloatingPointGuard floatingPoint;
  // A null points array is accepted only when length is zero.
  if (!analysis_ || !Inside(position, length) || (!points && length)) return E_INVALIDARG;
  std::copy(points, points + length, analysis_->breakpoints.begin() + position);
  return S_OK;
}

HRESULT TextAnalysisPeer::SetBidiLevel(UINT32 position, UINT32 length, UINT8, UINT8 resolvedLevel) {
  const FloatingPointGuard floatingPoint;
  if (!analysis_ || !Inside(position, length)) return E_INVALIDARG;
  // Only the resolved level is stored, overwriting the base-level default for these units. The
  // explicit level is ignored.
  std::fill_n(analysis_->levels.begin() + position, length, resolvedLevel);
  return S_OK;
}

// Substitution results are not needed, so they are accepted and dropped.
HRESULT TextAnalysisPeer::SetNumberSubstitution(UINT32, UINT32, IDWriteNumberSubstitution*) {
  const FloatingPointGuard floatingPoint;
  return S_OK;
}

// The caller must keep at in [1, size) or the reads go out of range. Example: two neutral
// conditions give false, neutral with can-break gives true, and can-break with may-not-break gives
// false.
bool CanBreakBefore(const std::vector<DWRITE_LINE_BREAKPOINT>& breakpoints, std::size_t at) {
  const auto after = static_cast<DWRITE_BREAK_CONDITION>(breakpoints[at - 1].breakConditionAfter);
  const auto before = static_cast<DWRITE_BREAK_CONDITION>(breakpoints[at].breakConditionBefore);
  if (after == DWRITE_BREAK_CONDITION_MUST_BREAK || before == DWRITE_BREAK_CONDITION_MUST_BREAK) {
    return true;
  }
  if (after == DWRITE_BREAK_CONDITION_MAY_NOT_BREAK ||
      before == DWRITE_BREAK_CONDITION_MAY_NOT_BREAK) {
    return false;
  }
  return after == DWRITE_BREAK_CONDITION_CAN_BREAK || before == DWRITE_BREAK_CONDITION_CAN_BREAK;
}

}  // namespace dw
