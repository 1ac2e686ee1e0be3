// What DirectWrite's text analyser says about a paragraph: its script runs, the resolved
// bidi level of each code unit and where lines may break.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/win32/DWriteLibrary.h"

namespace dw {

struct ScriptRun {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  DWRITE_SCRIPT_ANALYSIS script{};
};

struct TextAnalysis {
  std::vector<ScriptRun> scripts;                   // covering the text, in order
  std::vector<std::uint8_t> levels;                 // per code unit
  std::vector<DWRITE_LINE_BREAKPOINT> breakpoints;  // per code unit
};

// The text as DirectWrite's analysers and font fallback read it (IDWriteTextAnalysisSource),
// and the sink that collects an analysis. It lives on the stack for one paragraph, so its
// reference count is not used.
class TextAnalysisPeer final : public IDWriteTextAnalysisSource, public IDWriteTextAnalysisSink {
 public:
  TextAnalysisPeer(std::u16string_view text, bool rightToLeft, const wchar_t* locale);
  TextAnalysisPeer(const TextAnalysisPeer&) = delete;
  TextAnalysisPeer& operator=(const TextAnalysisPeer&) = delete;

  // Runs the three analysers over the whole text. False when one fails.
  bool Analyse(IDWriteTextAnalyzer& analyzer, TextAnalysis& analysis);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE GetTextAtPosition(UINT32 position, const WCHAR** text,
                                              UINT32* length) override;
  HRESULT STDMETHODCALLTYPE GetTextBeforePosition(UINT32 position, const WCHAR** text,
                                                  UINT32* length) override;
  DWRITE_READING_DIRECTION STDMETHODCALLTYPE GetParagraphReadingDirection() override;
  HRESULT STDMETHODCALLTYPE GetLocaleName(UINT32 position, UINT32* length,
                                          const WCHAR** locale) override;
  HRESULT STDMETHODCALLTYPE GetNumberSubstitution(
      UINT32 position, UINT32* length, IDWriteNumberSubstitution** substitution) override;

  HRESULT STDMETHODCALLTYPE SetScriptAnalysis(UINT32 position, UINT32 length,
                                              const DWRITE_SCRIPT_ANALYSIS* script) override;
  HRESULT STDMETHODCALLTYPE SetLineBreakpoints(UINT32 position, UINT32 length,
                                               const DWRITE_LINE_BREAKPOINT* points) override;
  HRESULT STDMETHODCALLTYPE SetBidiLevel(UINT32 position, UINT32 length, UINT8 explicitLevel,
                                         UINT8 resolvedLevel) override;
  HRESULT STDMETHODCALLTYPE SetNumberSubstitution(UINT32 position, UINT32 length,
                                                  IDWriteNumberSubstitution* substitution) override;

 private:
  bool Inside(UINT32 position, UINT32 length) const {
    return position <= size_ && length <= size_ - position;
  }

  std::u16string_view text_;
  UINT32 size_;
  bool right_to_left_;
  const wchar_t* locale_;
  TextAnalysis* analysis_ = nullptr;  // during Analyse
};
// Whether a line may end between code units at-1 and at (0 < at < size): the units'
// conditions after and before combined as DirectWrite documents (a must-break wins, then a
// may-not-break, then a can-break).
bool CanBreakBefore(const std::vector<DWRITE_LINE_BREAKPOINT>& breakpoints, std::size_t at);

}  // namespace dw
