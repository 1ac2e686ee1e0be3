// The visual order of a line's runs from their resolved bidi levels (rule L2 of the Unicode
// bidirectional algorithm): from the highest level down to the lowest odd one, every
// maximal sequence of runs at that level or above is reversed. DirectWrite under Wine
// leaves runs that font fallback split in logical order, so the line is ordered here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dw {

// levels: the runs' levels in logical order. Returns the runs' logical indices, left to right.
std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels);

}  // namespace dw
