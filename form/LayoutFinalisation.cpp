/*
 * Builds the finalisation stage: a tab control holding a success page and a failure page. Both are
 * laid out identically from the two OutcomePage tables. Each outcome page stacks Top-aligned
 * labels and 2-px rules at fixed declared y values. Below the success page's tips sit the finish
 * choices: four host option rows, a restart notice and two restart rows, all created invisible.
 * The failure page is left as the current tab.
 */
#include "form/LayoutBuilder.h"
#include "toolkit/Switch.h"

namespace dw {

namespace {

constexpr std::uint32_t kSeparator = 0xFFFFFFFF;

// The texts of one outcome page; both pages share the geometry.
struct OutcomePage {
  const char* page;
  const char* title;
  const char* heading;
  const char* topRule;
  const char* result;
  const char* guideHeading;
  const char* guideRule;
  const char* guide;
  const char* tips[3];
  const char16_t* resultText;
  const char16_t* guideHeadingText;
  const char16_t* guideText;
  const char16_t* tipTexts[3];
};

// Built first, so it becomes tab 0, the page BuildFinishChoices is given.
const OutcomePage kSuccess = {
    "TabItem12",
    "Label47",
    "Label48",
    "Rectangle9",
    "Label67",
    "Label120",
    "Rectangle13",
    "Label68",
    {"Label69", "Label70", "Label71"},
    u"<AppName> has been successfully installed.",
    u"GUIDE FOR APPLICATION",
    u"Follow these guides to help run <AppName>.",
    {u"\u25CF You can now launch the application from your desktop.",
     u"\u25CF You can find another launcher under your startmenu.",
     u"\u25CF Use control panel's programs and features to uninstall the application."},
};

// Built second, tab 1, which BuildFinalisationPage leaves current.
const OutcomePage kFailure = {
    "TabItem13",
    "Label49",
    "Label50",
    "Rectangle10",
    "Label51",
    "Label52",
    "Rectangle11",
    "Label57",
    {"Label59", "Label60", "Label61"},
    u"<AppName> installation has failed.",
    u"GUIDE FOR REINSTALLATION",
    u"Follow these guides to help reinstall <AppName>.",
    {u"\u25CF Please make sure antivirus is turned off throughout installation.",
     u"\u25CF Make sure you have enough disk space for installation",
     u"\u25CF If this is an online installation, please make sure you have internet."},
};

void BuildOutcomePage(LayoutBuilder& build, TTabControl* outcomes, const OutcomePage& texts) {
  TTabItem* page = build.Page(texts.page, outcomes, 790, 368);
  build.Label(texts.title, page, Align::Top, {0, 12, 790, 40}, {0, 12, 0, 0}, TextLook::Title,
              u"Finishing installation");
  build.Label(texts.heading, page, Align::Top, {0, 52, 790, 40}, {}, TextLook::Heading,
              u"COMPLETING SETUP");
  build.Rectangle(texts.topRule, page, Align::Top, {0, 92, 790, 2}, {}, kSeparator);
  build.Label(texts.result, page, Align::Top, {0, 94, 790, 24}, {}, TextLook::Body,
              texts.resultText);
  build.Label(texts.guideHeading, page, Align::Top, {0, 118, 790, 40}, {}, TextLook::Heading,
              texts.guideHeadingText);
  build.Rectangle(texts.guideRule, page, Align::Top, {0, 158, 790, 2}, {}, kSeparator);
  build.Label(texts.guide, page, Align::Top, {0, 160, 790, 24}, {}, TextLook::Body,
              texts.guideText);
  for (int i = 0; i < 3; ++i) {
    // Tips sit at y 184, 208 and 232. Their 16-px left margin goes with a width of 774 = 790 − 16.
    build.Label(texts.tips[i], page, Align::Top, {16, 184 + 24.0f * i, 774, 24}, {16, 0, 0, 0},
                TextLook::Body, texts.tipTexts[i]);
  }
}

// One switch with its caption, a row of the finish choices; hidden until used.
void BuildChoiceRow(LayoutBuilder& build, Control* area, const char* rowName,
                    const char* switchName, const char* captionName, float y,
                    const std::u16string& caption) {
  TWizardForm* form = &build.Form();
  auto* row = build.Add<TLayout>(rowName, area, Align::Top, {0, y, 790, 28});
  auto* toggle = build.Add<TSwitch>(switchName, row, Align::Left, {0, 0, 52, 28});
  toggle->SetFocusable(true);
  // Every row's switch shares one handler, FinishChoiceSwitch, which receives the switch as
  // sender.
  toggle->OnSwitch = [form](Component* s) { form->FinishChoiceSwitch(s); };
  TLabel* label = build.Label(captionName, row, Align::Client, {52, 0, 738, 28}, {4, 0, 0, 0},
                              TextLook::Body, caption);
  // One line: a long caption ends with an ellipsis, a screen reader still reads it whole.
  TextSettings settings = label->GetTextSettings();
  // Without word wrap the caption stays on the single 28-px line of its row.
  settings.WordWrap = false;
  label->SetTextSettings(settings);
  // Only the row is hidden; its switch and caption show with it once the row is made visible.
  row->SetVisible(false);
}

// Below the success page's tips: the host's finish options, then the restart choice. The
// page shows only what the host asked for (finish/FinishPage.cpp).
void BuildFinishChoices(LayoutBuilder& build, TTabItem* page) {
  // The area starts at y 256, just below the last tip (232 + 24), and is declared with zero
  // height.
  auto* area = build.Add<TLayout>("Layout12", page, Align::Top, {0, 256, 790, 0});
  const char* rows[] = {"Layout13", "Layout14", "Layout15", "Layout16"};
  const char* switches[] = {"Switch3", "Switch4", "Switch5", "Switch6"};
  const char* captions[] = {"Label121", "Label122", "Label123", "Label124"};
  for (int i = 0; i < 4; ++i) {
    // Host option rows at y 0, 28, 56 and 84, each starting with an empty caption.
    BuildChoiceRow(build, area, rows[i], switches[i], captions[i], 28.0f * i, u"");
  }
  // The notice at y 112 follows the four rows (4 × 28). The restart rows at 136 and 164 follow it
  // (112 + 24, then 136 + 28).
  TLabel* why = build.Label("Label125", area, Align::Top, {0, 112, 790, 24}, {}, TextLook::Body,
                            u"Your computer must be restarted to complete the installation of "
                            u"<AppName>.");
  why->SetVisible(false);
  BuildChoiceRow(build, area, "Layout17", "Switch7", "Label126", 136, u"Restart now");
  BuildChoiceRow(build, area, "Layout18", "Switch8", "Label127", 164, u"I will restart later");
}

}  // namespace

// Stage 4: the success and the failure page. The layout leaves the failure page current;
// showing the form resets it to the success page.
void BuildFinalisationPage(LayoutBuilder& build, TTabItem* page) {
  TWizardForm* form = &build.Form();
  auto* outcomes = build.Add<TTabControl>("TabControl5", page, Align::Client, {0, 0, 790, 368});
  BuildOutcomePage(build, outcomes, kSuccess);
  // Tab(0) is the success page just added; it must be built before the failure page for this index
  // to hold.
  BuildFinishChoices(build, outcomes->Tab(0));
  BuildOutcomePage(build, outcomes, kFailure);
  outcomes->SetTabPosition(TabPosition::Top);
  // Index 1 is the failure page.
  outcomes->SetTabIndex(1);
  // Uses the same TabControl3Change handler as the stage pages and the configuration sub-pages.
  outcomes->OnChange = [form](Component* s) { form->TabControl3Change(s); };
}

}  // namespace dw
