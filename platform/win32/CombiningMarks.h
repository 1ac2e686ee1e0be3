// Letters followed by combining marks, composed where Unicode has one character for the pair
// ("e" + U+0301 -> "é"). A UI face often has the composed letter but not the loose mark, and
// some systems' font fallback (Wine's) finds no face for the mark at all; composed, the
// letter draws whole in the face of its neighbours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct ComposedText {
  std::u16string text;
  // origins[i]: the code unit of the original text that text[i] stands for (the first of
  // its sequence); origins[text.size()] is the original's size.
  std::vector<std::uint32_t> origins;
};

// Unicode's stream-safe text format (UAX #15) allows 30 non-starters in a row, more than any
// script puts on one letter; marks beyond them are not drawn (a text of nothing but marks on
// one letter would otherwise cost the shaper time in proportion to their square).
constexpr std::size_t kMostMarksPerBase = 30;

bool IsCombiningMark(char16_t unit);
// Composes what Unicode composes and drops the marks after the first kMostMarksPerBase of
// one letter (any non-spacing mark counts, of every script).
ComposedText ComposeMarks(std::u16string_view text);

}  // namespace dw
