// The destination page: directory, drive gauge, space lines, the space test on Next, the
// search button and the two shortcut switches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/Component.h"

namespace dw {

class TWizardForm;
class TArc;
class TButton;
class TEdit;
class TLabel;
class TSwitch;
class TTabControl;

class DestinationPage {
 public:
  explicit DestinationPage(TWizardForm& form);
  // Recomputes the space lines and the drive gauge from Edit1's directory, and on the
  // destination page decides whether Next may be pressed.
  void Edit1Change();
  // "Install" follows the host's Next: a host that refuses the directory (it disabled its
  // Next) would ignore the clicks that install. Read again on entering the page, on every
  // func04, when the host's Next changes (NSIS), once a second with the clock and on the
  // press itself.
  bool HostTakesNext() const;
  // The host's Next may have changed its state: the destination page decides again,
  // without asking the drive.
  void HostNextChanged();
  void SearchEditButton1Click();
  void SwitchChanged(Component* sender);
  // The last step of FormShow: RequiredSpaceMB and Label30; throws PluginError when the
  // text is not an integer.
  void RequiredSpaceStep();
  // func04.
  void SetDirectory(const std::u16string& directory);
  // func11.
  bool ShortcutSwitch(bool desktop);
  // Writes the figures shown so far and the switch states again, in the language now chosen.
  void RefreshTexts();

 private:
  void DecideInstall();
  void WriteFreeSpace();
  void WriteRequiredSpace();

  TEdit* edit1_ = nullptr;
  TArc* arc6_ = nullptr;
  TLabel* label28_ = nullptr;  // free space inside the gauge
  TLabel* label30_ = nullptr;  // required space line
  TLabel* label33_ = nullptr;  // free space line
  TButton* button3_ = nullptr;
  TTabControl* tabControl3_ = nullptr;
  TTabControl* tabControl4_ = nullptr;
  TSwitch* switch1_ = nullptr;
  TSwitch* switch2_ = nullptr;
  TLabel* label21_ = nullptr;
  TLabel* label24_ = nullptr;
  // The figures the page has written (none yet: the design texts stay).
  std::optional<std::int64_t> free_kb_;
  bool required_written_ = false;
};

}  // namespace dw
