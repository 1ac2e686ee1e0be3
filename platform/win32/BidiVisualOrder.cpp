/*
 * Starts from the identity permutation and reverses slices of it in place, one pass per level, so
 * each pass works on the order that the higher passes left behind.
 */
#include "platform/win32/BidiVisualOrder.h"

#include <algorithm>
#include <numeric>

namespace dw {

std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels) {
  std::vector<std::size_t> order(levels.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (levels.empty()) return order;
  const std::uint8_t highest = *std::max_element(levels.begin(), levels.end());
  std::uint8_t lowestOdd = 0xFF;
  for (std::uint8_t level : levels) {
    if (level % 2 == 1) lowestOdd = std::min(lowestOdd, level);
  }
  // With no odd level nothing is reversed, even where even levels above zero occur.
  if (lowestOdd == 0xFF) return order;  // all left to right
  // Example: for levels {0,1,1,2}, the level-2 pass reverses slot 3 alone and the level-1 pass
  // reverses slots 1 to 3, giving 0,3,2,1.
  for (int level = highest; level >= lowestOdd; --level) {
    std::size_t at = 0;
    while (at < order.size()) {
      // The run in a visual slot is order[at], not at, because earlier passes have already moved
      // runs.
      if (levels[order[at]] < level) {
        ++at;
        continue;
      }
      std::size_t end = at;
      while (end < order.size() && levels[order[end]] >= level) ++end;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(at),
                   order.begin() + static_cast<std::ptrdiff_t>(end));
      at = end;
    }
  }
  return order;
}

}  // namespace dw
