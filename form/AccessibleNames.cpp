// What the wizard adds for screen readers to the toolkit's own description: names for the
// controls that have no text of their own, the gauges read as one value each, and only the
// highlighted stage name of the header strip.
#include <string_view>

#include "finish/FinishPage.h"
#include "form/WizardForm.h"
#include "plugin/PluginState.h"
#include "toolkit/Label.h"

namespace dw {

namespace {

bool IsStageLabel(std::string_view name) {
  return name == "Label9" || name == "Label10" || name == "Label15" || name == "Label16" ||
         name == "Label17";
}

}  // namespace

void TWizardForm::DescribeAccessible(const Control& control, AccessibleHint& hint) const {
  if (finish_ && finish_->DescribeAccessible(control, hint)) return;
  const std::string_view name = control.Name();
  if (&control == this) {
    // The window is called as its title bar says; the caption itself is then not read again.
    hint.role = AccessibleRole::Dialog;
    hint.nameFrom = Find<TLabel>("Label2");
  } else if (name == "Label2") {
    hint.hidden = true;
  } else if (name == "Rectangle3") {
    hint.role = AccessibleRole::PushButton;
    hint.name = State().Texts.Text("title.close");
  } else if (name == "Rectangle4") {
    hint.role = AccessibleRole::PushButton;
    hint.name = State().Texts.Text("title.minimise");
  } else if (name == "SearchEditButton1") {
    hint.role = AccessibleRole::PushButton;
    hint.name = State().Texts.Text("destination.browse");
  } else if (name == "Edit1") {
    hint.name = State().Texts.Text("destination.directory");
  } else if (name == "Arc6") {
    hint.role = AccessibleRole::StaticText;
    hint.name = State().Texts.Text("destination.freespace");
    hint.valueFrom = Find<TLabel>("Label28");
  } else if (name == "Arc1") {
    hint.role = AccessibleRole::ProgressBar;
    hint.name = State().Texts.Text(State().Uninstaller ? "uninstall.progress.name"
                                                       : "installation.progress");
    hint.valueFrom = Find<TLabel>("Label32");
  } else if (name == "AcceptSwitch") {
    // Read as a check box named by its caption, which is then not read again.
    hint.nameFrom = Find<TLabel>("AcceptLabel");
  } else if (name == "AcceptLabel") {
    hint.hidden = true;
  } else if (IsStageLabel(name)) {
    // The strip shows every stage name; the highlighted one is where the user is.
    auto* label = dynamic_cast<const TLabel*>(&control);
    hint.hidden = label == nullptr || (label->StyledSettings() & kStyledFontColor) == 0;
  }
}

}  // namespace dw
