/*
 * Keeps every index access inside the option list: an index outside 0 to size-1 yields -1 or false
 * and leaves the list untouched.
 */
#include "finish/FinishChoices.h"

#include <utility>

namespace dw {

std::int32_t FinishChoices::Add(std::u16string label, std::string key, bool checked) {
  if ((label.empty() && key.empty()) || options_.size() >= kMostOptions) return -1;
  options_.push_back({std::move(label), std::move(key), checked});
  return static_cast<std::int32_t>(options_.size() - 1);
}

std::int32_t FinishChoices::IsChecked(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= options_.size()) return -1;
  // After a failure, every existing option reads as 0, though its stored state is kept.
  if (failed_) return 0;
  return options_[static_cast<std::size_t>(index)].checked ? 1 : 0;
}

bool FinishChoices::SetChecked(std::int32_t index, bool checked) {
  if (index < 0 || static_cast<std::size_t>(index) >= options_.size()) return false;
  options_[static_cast<std::size_t>(index)].checked = checked;
  return true;
}

}  // namespace dw
