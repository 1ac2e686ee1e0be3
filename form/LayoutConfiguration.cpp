#include "form/LayoutBuilder.h"
#include "toolkit/Switch.h"
#include "toolkit/TreeView.h"

namespace dw {

namespace {

constexpr std::uint32_t kSeparator = 0xFFFFFFFF;
// The component tree takes the rest of the page below the terms, a little apart from them;
// it shows once the host has added a component.
constexpr float kTreeGap = 8;
// After the terms in the stack (their declared y is 520).
constexpr float kAcceptRowY = 600;

const char16_t kTermsNotice[] =
    u"This installer of <AppName> wears the Duskwizard setup face.\n"
    u"The setup face, its design and its code are the work of the Duskwizard makers.\n"
    u"Copyright \u00A9 the Duskwizard makers.\n"
    u"All rights reserved.\n";

}  // namespace

// Stage 2: the licence terms with the component tree, then the destination.
void BuildConfigurationPage(LayoutBuilder& build, TTabItem* page) {
  TWizardForm* form = &build.Form();
  auto* subPages = build.Add<TTabControl>("TabControl4", page, Align::Client, {0, 0, 790, 368});
  BuildTermsPage(build, build.Page("TabItem8", subPages, 790, 368));
  BuildDestinationPage(build, build.Page("TabItem7", subPages, 790, 368));
  subPages->SetTabPosition(TabPosition::Top);
  subPages->SetTabIndex(0);
  subPages->OnChange = [form](Component* s) { form->TabControl3Change(s); };
}

void BuildTermsPage(LayoutBuilder& build, TTabItem* page) {
  TWizardForm* form = &build.Form();
  build.Label("Label25", page, Align::Top, {0, 12, 790, 40}, {0, 12, 0, 0}, TextLook::Title,
              u"Copyright Terms");
  TLabel* terms = build.Label("Label45", page, Align::Top, {0, 520, 790, 130}, {},
                              TextLook::Heading, kTermsNotice);
  // An author's licence in its place may run to many pages.
  terms->SetScrollsWhenLong(true);
  // Declared 2 x 2; being Top-aligned it still spans the page.
  build.Rectangle("Rectangle8", page, Align::Top, {0, 92, 2, 2}, {}, kSeparator);
  // "I accept": shown only under an author's licence.
  auto* accept = build.Add<TLayout>("AcceptLayout", page, Align::Top, {0, kAcceptRowY, 790, 32});
  accept->SetVisible(false);
  auto* toggle =
      build.Add<TSwitch>("AcceptSwitch", accept, Align::Left, {0, 2, 52, 28}, {0, 2, 0, 2});
  // Tab reaches it; the box keeps room around the pill for the focus outline.
  toggle->SetFocusable(true);
  toggle->OnSwitch = [form](Component* s) { form->AcceptSwitchSwitch(s); };
  TLabel* caption =
      build.Label("AcceptLabel", accept, Align::Client, {60, 0, 730, 32}, {4, 0, 0, 0},
                  TextLook::Body, u"I accept the terms of the licence agreement");
  caption->SetHitTest(true);
  caption->OnClick = [form](Component* s) { form->AcceptLabelClick(s); };
  auto* tree =
      build.Add<TTreeView>("TreeView1", page, Align::Client, {0, 0, 0, 0}, {0, kTreeGap, 0, 0});
  tree->SetVisible(false);
}

}  // namespace dw
