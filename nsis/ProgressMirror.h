// NSIS's progress as the form shows it: the installing page's status text as the first
// status line, its newest detail line as the second (when it says something else), and
// its progress bar's position out of its range on the ring.
#pragma once

#include <cstdint>
#include <string>

namespace dw::nsis {

class ProgressMirror {
 public:
  void StatusText(const std::u16string& text);
  void DetailLine(const std::u16string& text);
  void Range(std::int32_t low, std::int32_t high);
  void Position(std::int32_t position);
  // Back to an installing page that has shown nothing yet.
  void Reset();

 private:
  void Report();
  std::u16string status_;
  std::u16string detail_;
  std::int32_t low_ = 0;
  // NSIS's own range for its progress bar.
  std::int32_t high_ = 30000;
  std::int32_t position_ = 0;
};

ProgressMirror& InstallProgress();

}  // namespace dw::nsis
