// What the user chooses at the end of a successful installation: up to four options of the
// host's (run the program, show the readme ...) and, when the host needs one, whether to
// restart now or later. Kept apart from the form so that the host can add options before the
// form exists and read them after it has closed; touched only on the form's thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dw {

struct FinishOption {
  // The host's label, or empty when the label is a text of the catalogue (key).
  std::u16string label;
  std::string key;
  bool checked = false;
};

class FinishChoices {
 public:
  static constexpr int kMostOptions = 4;

  // The new option's index (0, 1 ...); -1 for an empty label (and no key) or a fifth option.
  std::int32_t Add(std::u16string label, std::string key, bool checked);
  // 1 or 0 as the user left it; -1 for an index that does not exist. After a failure no
  // option was offered: 0.
  std::int32_t IsChecked(std::int32_t index) const;
  // False for an index that does not exist.
  bool SetChecked(std::int32_t index, bool checked);
  const std::vector<FinishOption>& Options() const { return options_; }

  bool RestartNeeded() const { return restart_needed_; }
  void SetRestartNeeded(bool needed) { restart_needed_ = needed; }
  // "Restart now" chosen on the success page; never after a failure.
  bool RestartChosen() const { return restart_needed_ && restart_now_ && !failed_; }
  bool RestartNow() const { return restart_now_; }
  void SetRestartNow(bool now) { restart_now_ = now; }

  // The installation's outcome as the host reported it.
  void SetFailed(bool failed) { failed_ = failed; }
  bool Failed() const { return failed_; }

 private:
  std::vector<FinishOption> options_;
  bool restart_needed_ = false;
  // "Later" is chosen at first.
  bool restart_now_ = false;
  bool failed_ = false;
};

}  // namespace dw
