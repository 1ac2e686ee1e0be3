// Every built-in language fits the form: at every stage and at scales 1, 1.25 and 2, no
// text that shows needs more room than its box has (it would end with an ellipsis), no
// button caption is wider than its button, and the header's stage names stand side by side.
// The terms page carries an author's licence (so its accept switch shows) and components (so
// the tree's rows show): each row holds its text's line and its selector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/native/Utf8.h"
#include "tests/ScriptedHost.h"
#include "texts/LanguageChoice.h"
#include "toolkit/FittedText.h"
#include "toolkit/Label.h"
#include "toolkit/Style.h"
#include "toolkit/TreeView.h"
#include "toolkit/render/Font.h"
#include "uninstall/UninstallFace.h"

namespace dw {
namespace {

struct Page {
  int stage;
  int subpage;
};

constexpr Page kPages[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 0}, {4, 0}, {4, 1}};

class LanguageFitTest : public testing::ScriptedHostTest {
 protected:
  void MoveTo(const Page& page) {
    if (page.stage == 4) Outcome().SetTabIndex(page.subpage);
    Stages().SetTabIndex(page.stage);
    if (page.stage == 2) Configuration().SetTabIndex(page.subpage);
    sim.Advance(500);
  }

  void ExpectEverythingFits(const std::string& where) {
    for (int i = 0; i < Form().ComponentCount(); ++i) {
      Component* component = Form().ComponentAt(i);
      if (auto* label = dynamic_cast<TLabel*>(component)) {
        if (!label->IsShowing() || label->Text().empty()) continue;
        // A text that scrolls in its box is whole by scrolling.
        if (label->Scroller() != nullptr) continue;
        const Font font = label->DrawnFont(label->Width());
        // A gauge's figure is one line, shrunk to fit inside its ring.
        const bool gauge = label->ShrinkToFitInset() >= 0;
        const float width = gauge ? label->Width() - 2 * label->ShrinkToFitInset() : label->Width();
        const bool wrap = label->GetTextSettings().WordWrap && !gauge;
        EXPECT_EQ(FittedText(label->Text(), font, width, label->Height(), wrap), label->Text())
            << where << " " << label->Name() << ": " << native::Utf16ToUtf8(label->Text()) << " in "
            << width << " x " << label->Height();
      } else if (auto* button = dynamic_cast<TButton*>(component)) {
        if (!button->IsShowing()) continue;
        const Font font = button->CaptionFont(button->Width());
        EXPECT_GE(font.Size(), 0.85f * Form().CurrentStyle().textFont.size);
        EXPECT_LE(font.MeasureWidth(button->Text()), button->Width() - 8)
            << where << " " << button->Name() << ": " << native::Utf16ToUtf8(button->Text());
      }
    }
    // The tree's rows: the line of text and the selector within the row, the text whole.
    if (auto* tree = Form().Find<TTreeView>("TreeView1"); tree != nullptr && tree->IsShowing()) {
      const Font font = Fonts().Get(Form().CurrentStyle().textFont);
      for (const TTreeView::RowInView& row : tree->RowsInView()) {
        EXPECT_LE(font.LineHeight(), row.box.Height()) << where << " tree row";
        const Control* text = row.item->FindStyleResource("text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(FittedText(row.item->Text(), font, text->Width(), text->Height(), false),
                  row.item->Text())
            << where << " tree row " << native::Utf16ToUtf8(row.item->Text());
        if (const Control* selector = row.item->ShownSelector()) {
          EXPECT_LE(selector->Height(), row.box.Height() + 0.5f) << where << " tree selector";
        }
      }
    }
    // The credit lines clear of the buttons, whatever their length.
    const RectF credits = Get<Control>("Layout11").AbsoluteRect();
    for (const char* button : {"Button2", "Button3"}) {
      const RectF box = Get<Control>(button).AbsoluteRect();
      EXPECT_TRUE(credits.Right <= box.Left || box.Right <= credits.Left)
          << where << " credits over " << button;
    }
    // The stage names the flow has, side by side in reading order, none over the next.
    std::vector<int> shown;
    for (int s = 0; s < 5; ++s) {
      if (StageLabel(s).Visible()) shown.push_back(s);
    }
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
      const int s = shown[i];
      const RectF here = StageLabel(s).BoundsRect();
      const RectF after = StageLabel(shown[i + 1]).BoundsRect();
      if (Form().RightToLeft()) {
        EXPECT_LE(after.Right, here.Left + 0.5f) << where << " stage " << s;
      } else {
        EXPECT_LE(here.Right, after.Left + 0.5f) << where << " stage " << s;
      }
    }
  }
};

TEST_F(LanguageFitTest, EveryLanguageAtEveryStageAndScale) {
  onNextClick = [](int) { func05(); };
  for (float scale : {1.0f, 1.25f, 2.0f}) {
    for (auto* language = BuiltInLanguagesBegin(); language != BuiltInLanguagesEnd(); ++language) {
      ResetPluginState();
      sim.scale = scale;
      dwSetLanguage(language->langId);
      dwSetText(L"terms.text", L"The licence of Nightfall.\nClause one.\nClause two.");
      StartWizard(u"Nightfall", u"4800");
      for (const char16_t* path : {u"Program files", u"Program files>Help", u"Extras>Themes"}) {
        func09(testing::HostText(path).get(), 0, 0, 0);
      }
      func06("Copying files", "data\\level1.pak", 45, 100);
      for (const Page& page : kPages) {
        MoveTo(page);
        const std::string where = std::string(language->code) + " scale " + std::to_string(scale) +
                                  " stage " + std::to_string(page.stage) + "/" +
                                  std::to_string(page.subpage);
        ExpectEverythingFits(where);
      }
    }
  }
}

// The uninstaller's three stages, its success page with the restart line and its failure
// page, in every language at every scale.
TEST_F(LanguageFitTest, TheUninstallerInEveryLanguageAtEveryScale) {
  onNextClick = [](int) { func05(); };
  constexpr Page kUninstallerPages[] = {{0, 0}, {3, 0}, {4, 0}, {4, 1}};
  for (float scale : {1.0f, 1.25f, 2.0f}) {
    for (auto* language = BuiltInLanguagesBegin(); language != BuiltInLanguagesEnd(); ++language) {
      ResetPluginState();
      sim.scale = scale;
      dwSetLanguage(language->langId);
      dwSetRestartNeeded(1);
      BecomeUninstaller(u"C:\\Program Files\\Nightfall");
      StartWizard(u"Nightfall", u"0");
      func06("Removing files", "data\\level1.pak", 45, 100);
      for (const Page& page : kUninstallerPages) {
        MoveTo(page);
        ExpectEverythingFits(std::string(language->code) + " uninstaller scale " +
                             std::to_string(scale) + " stage " + std::to_string(page.stage) + "/" +
                             std::to_string(page.subpage));
      }
    }
  }
}

}  // namespace
}  // namespace dw
