#include "form/WizardForm.h"

#include "components/ComponentTree.h"
#include "destination/DestinationPage.h"
#include "finish/FinishPage.h"
#include "form/FormTexts.h"
#include "form/PageFlow.h"
#include "form/TermsAcceptance.h"
#include "form/Texts.h"
#include "plugin/PluginState.h"
#include "plugin/TitleBar.h"
#include "progress/ProgressDisplay.h"
#include "slideshow/Slideshow.h"
#include "uninstall/UninstallFace.h"

namespace dw {

TWizardForm::TWizardForm() : TForm(nullptr) {
  SetName("WizardForm");
  BeginLoading();
  BuildLayout();
  EndLoading();
  CreateWindow();
  // The feature objects find their controls by name once the layout exists. The page flow
  // asks the terms whether Next may leave their page.
  terms_ = std::make_unique<TermsAcceptance>(*this);
  flow_ = std::make_unique<PageFlow>(*this);
  title_bar_ = std::make_unique<TitleBar>(*this);
  destination_ = std::make_unique<DestinationPage>(*this);
  progress_ = std::make_unique<ProgressDisplay>(*this);
  slideshow_ = std::make_unique<Slideshow>(*this);
  components_ = std::make_unique<ComponentTree>(*this);
  credits_ = std::make_unique<CreditsLists>(*this);
  finish_ = std::make_unique<FinishPage>(*this);
  uninstall_ = std::make_unique<UninstallFace>(*this);
  // Choices the host made before the form existed.
  finish_->Refresh();
  // A language or an author's text chosen before the form existed, or the uninstaller's
  // face; otherwise the layout's own texts stand, exactly as designed.
  if (!State().Texts.Pristine() || State().Uninstaller) ApplyTexts();
}

TWizardForm::~TWizardForm() = default;

void TWizardForm::FormShow(Component*) {
  placeholders_replaced_ = true;
  flow_->FormShow();
  // The captions with the application's name as the host gave it by now.
  finish_->Refresh();
}

void TWizardForm::ApplyTexts() {
  ChangeAtOnce([this] {
    ApplyKeyedTexts(*this, State().Texts, placeholders_replaced_, State().AppName,
                    State().Uninstaller);
    uninstall_->Refresh();
    destination_->RefreshTexts();
    progress_->RefreshTexts();
    finish_->Refresh();
    SetRightToLeft(State().Texts.RightToLeft());
    if (terms_) terms_->Refresh();
  });
  // Next's caption, and the header's place from the stage names' new widths, known only
  // after the layout.
  flow_->RefreshTexts();
  // An author's licence set or taken back while the terms page shows.
  flow_->RefreshNextEnabled();
}

void TWizardForm::FormMouseDown(Component*, MouseButton, float, float) {
  title_bar_->FormMouseDown();
}

void TWizardForm::WindowBarMouseDown(Component*, MouseButton, float, float) {
  title_bar_->WindowBarMouseDown();
}
void TWizardForm::Rectangle3Click(Component*) {
  title_bar_->ButtonClick(3);
}
void TWizardForm::Rectangle3MouseDown(Component*, MouseButton button, float, float) {
  title_bar_->ButtonMouseDown(3, button);
}
void TWizardForm::Rectangle3MouseEnter(Component*) {
  title_bar_->ButtonHover(3);
}
void TWizardForm::Rectangle3MouseMove(Component*, float, float) {
  title_bar_->ButtonHover(3);
}
void TWizardForm::Rectangle3MouseLeave(Component*) {
  title_bar_->ButtonLeave(3);
}
void TWizardForm::Rectangle4Click(Component*) {
  title_bar_->ButtonClick(4);
}
void TWizardForm::Rectangle4MouseDown(Component*, MouseButton button, float, float) {
  title_bar_->ButtonMouseDown(4, button);
}
void TWizardForm::Rectangle4MouseEnter(Component*) {
  title_bar_->ButtonHover(4);
}
void TWizardForm::Rectangle4MouseMove(Component*, float, float) {
  title_bar_->ButtonHover(4);
}
void TWizardForm::Rectangle4MouseLeave(Component*) {
  title_bar_->ButtonLeave(4);
}

void TWizardForm::Button2Click(Component*) {
  flow_->Button2Click();
}
void TWizardForm::Button3Click(Component*) {
  flow_->Button3Click();
}
void TWizardForm::TabControl3Change(Component*) {
  flow_->TabControl3Change();
}
void TWizardForm::FloatAnimation1Finish(Component*) {
  flow_->FloatAnimation1Finish();
}

void TWizardForm::Edit1Change(Component*) {
  destination_->Edit1Change();
}
void TWizardForm::SearchEditButton1Click(Component*) {
  destination_->SearchEditButton1Click();
}
void TWizardForm::Switch1Switch(Component* sender) {
  destination_->SwitchChanged(sender);
}
void TWizardForm::Switch2Switch(Component* sender) {
  destination_->SwitchChanged(sender);
}

void TWizardForm::Timer2Timer(Component*) {
  progress_->UpdateInstallTimes();
  // A host may enable or disable its Next without telling: its clock looks once a second.
  destination_->HostNextChanged();
}

void TWizardForm::Timer1Timer(Component*) {
  slideshow_->Timer1Timer();
}

void TWizardForm::ItemUpdate(Component* sender) {
  components_->ItemUpdate(sender);
}
void TWizardForm::ItemChange(Component* sender) {
  components_->ItemChange(sender);
}

void TWizardForm::FinishChoiceSwitch(Component* sender) {
  finish_->SwitchChanged(sender);
}

void TWizardForm::AcceptSwitchSwitch(Component*) {
  terms_->SwitchChanged();
}
void TWizardForm::AcceptLabelClick(Component*) {
  terms_->CaptionClick();
}

}  // namespace dw
