// The one place where the author's accent enters the form's style: the dark style with the
// accent on the parts that show place, state and focus. A system palette (high contrast)
// replaces this style whole, accent included.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/Style.h"

namespace dw {

// The dark style, with `accent` (opaque ARGB) on the current stage's name, the gauges'
// arcs, the focus border, the on state of switches and check boxes, the tree's selection
// and the focused edit box's line. Without an accent: the dark style as it is.
Style BrandedStyle(const std::optional<std::uint32_t>& accent);

}  // namespace dw
