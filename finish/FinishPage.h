// The finish choices on the success page: the host's options as switches, and the restart
// choice (two exclusive switches under a line saying why) when the host needs a restart.
// Rows the host did not ask for stay hidden; when the rows need more room than is left
// below the guide, the guide's tips and then its sentence give way.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "finish/FinishChoices.h"
#include "toolkit/AccessibleHint.h"

namespace dw {

class Component;
class Control;
class TWizardForm;
class TLabel;
class TLayout;
class TSwitch;

class FinishPage {
 public:
  explicit FinishPage(TWizardForm& form);
  // The rows again from the choices (State().Finish): captions, states, what shows.
  void Refresh();
  // OnSwitch of every switch of the rows: the user's choice into the choices.
  void SwitchChanged(Component* sender);
  // The screen readers' view of the rows: each switch named by its caption, the restart
  // pair read as radio buttons; true when the control is one of the rows'.
  bool DescribeAccessible(const Control& control, AccessibleHint& hint) const;

  // A row's height and the room the success page has below its tips.
  static constexpr float kRowHeight = 28;
  static constexpr float kRoomBelowTips = 112;

 private:
  static constexpr int kRows = FinishChoices::kMostOptions;
  TLayout* area_ = nullptr;
  std::array<TLayout*, kRows> rows_{};
  std::array<TSwitch*, kRows> switches_{};
  std::array<TLabel*, kRows> captions_{};
  TLabel* restart_text_ = nullptr;
  TLayout* now_row_ = nullptr;
  TLayout* later_row_ = nullptr;
  TSwitch* now_ = nullptr;
  TSwitch* later_ = nullptr;
  TLabel* now_caption_ = nullptr;
  TLabel* later_caption_ = nullptr;
  TLabel* guide_intro_ = nullptr;
  std::array<TLabel*, 3> tips_{};
  // Set while Refresh writes the switches: their handlers then have nothing to record.
  bool refreshing_ = false;
};

// The host's changes of the choices, on the form's thread: into the plug-in's state (they may
// come before the form exists) and onto the success page of a form that exists.
// The new option's index, or -1 (FinishChoices::Add).
std::int32_t AddFinishOption(std::u16string label, std::string key, bool checked);
void SetRestartNeeded(bool needed);

}  // namespace dw
