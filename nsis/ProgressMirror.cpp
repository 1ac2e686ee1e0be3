/*
 * Keeps the last status, detail, range and position NSIS gave its installing page, and sends the
 * whole set to SetProgress whenever one of them changes.
 */
#include "nsis/ProgressMirror.h"

#include "nsis/EntryPoints.h"

namespace dw::nsis {

void ProgressMirror::StatusText(const std::u16string& text) {
  if (text == status_) return;
  status_ = text;
  Report();
}

void ProgressMirror::DetailLine(const std::u16string& text) {
  if (text == detail_) return;
  detail_ = text;
  Report();
}

void ProgressMirror::Range(std::int32_t low, std::int32_t high) {
  if (low == low_ && high == high_) return;
  low_ = low;
  high_ = high;
  Report();
}

void ProgressMirror::Position(std::int32_t position) {
  if (position == position_) return;
  position_ = position;
  Report();
}

void ProgressMirror::Reset() {
  *this = ProgressMirror();
}

void ProgressMirror::Report() {
  // A detail line that repeats the status text (DetailPrint sets both) is shown once.
  const bool repeated = status_.compare(0, detail_.size(), detail_) == 0;
  // Done is clamped into 0..total: with the default range 0..30000 and position 15000 the ring
  // shows 15000 of 30000; an empty range gives 0 of 0.
  const std::int32_t total = high_ > low_ ? high_ - low_ : 0;
  std::int32_t done = position_ - low_;
  if (done < 0) done = 0;
  if (done > total) done = total;
  SetProgress(status_, repeated ? std::u16string() : detail_, done, total);
}

ProgressMirror& InstallProgress() {
  static ProgressMirror mirror;
  return mirror;
}

}  // namespace dw::nsis
