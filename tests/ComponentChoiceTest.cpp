// The user's choices on the terms page, as a person makes them: the component tree below the
// terms (clicks on a selector or its text, the keys, the cascade as it shows, the screen
// reader's view of each row) and the switch that accepts an author's licence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/TermsAcceptance.h"
#include "tests/ScriptedHost.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Shapes.h"
#include "toolkit/Switch.h"
#include "toolkit/TreeView.h"

namespace dw::testing {
namespace {

class ComponentChoiceTest : public ScriptedHostTest {
 protected:
  TTreeView& Tree() { return Get<TTreeView>("TreeView1"); }

  void AddComponent(const std::u16string& path, std::int32_t group = 0) {
    func09(HostText(path).get(), 0, group, 0);
  }
  bool Selected(const std::u16string& path) { return func10(HostText(path).get()) != 0; }

  // The terms page, with the components added before the form was shown.
  void OpenTermsPage(const std::vector<std::u16string>& components = {}) {
    func01(AsHwnd(wizard), AsHwnd(next), AsHwnd(browse));
    func08(HostText(u"Nightfall").get(), HostText(u"1024").get());
    for (const auto& path : components) AddComponent(path);
    func04("D:\\Games\\Nightfall");
    func03();
    sim.Advance(500);
    GoToStage(2, 0);
    ASSERT_EQ(Stages().TabIndex(), 2);
    ASSERT_EQ(Configuration().TabIndex(), 0);
  }

  // The row of the item with this text, in form coordinates.
  RectF RowBox(const std::u16string& text) {
    const RectF tree = Tree().AbsoluteRect();
    for (const TTreeView::RowInView& row : Tree().RowsInView()) {
      if (row.item->Text() == text) return row.box.Offset(tree.Left, tree.Top);
    }
    ADD_FAILURE() << "no row in view for the item";
    return {};
  }
  void ClickAt(float x, float y) {
    Form().MouseMove(x, y);
    Form().MouseDown(MouseButton::Left, x, y);
    Form().MouseUp(MouseButton::Left, x, y);
  }
  // A click on the row's text, well right of the selector.
  void ClickText(const std::u16string& text) {
    const RectF row = RowBox(text);
    ClickAt(row.Left + 80, (row.Top + row.Bottom) / 2);
  }
  // A click on the selector: 20 px in from the row's edge, 25 px wide.
  void ClickSelector(const std::u16string& text) {
    const RectF row = RowBox(text);
    ClickAt(row.Left + 32, (row.Top + row.Bottom) / 2);
  }
  void Key(Key key) { Form().KeyDown(key, {}); }
  void TabIntoTree() {
    for (int i = 0; i < 10 && Form().Focused() != &Tree(); ++i) Key(Key::Tab);
    ASSERT_EQ(Form().Focused(), &Tree());
  }

  AccessibleSource& Reader() {
    AccessibleSource* source = sim.LastFormWindow()->RequestAccessible();
    if (source == nullptr) throw std::runtime_error("no accessible source");
    return *source;
  }
  AccessibleElement Read(const std::u16string& name) {
    for (const AccessibleElement& e : Reader().Elements()) {
      if (e.name == name) return e;
    }
    ADD_FAILURE() << "nothing of that name is read";
    return {};
  }
  bool IsRead(const std::u16string& name) {
    for (const AccessibleElement& e : Reader().Elements()) {
      if (e.name == name) return true;
    }
    return false;
  }
};

TEST_F(ComponentChoiceTest, WithoutComponentsOrLicenceThePageIsTheTermsAlone) {
  OpenTermsPage();
  EXPECT_FALSE(Tree().IsShowing());
  EXPECT_FALSE(Get<Control>("AcceptLayout").IsShowing());
  EXPECT_TRUE(NextButton().Enabled());
  EXPECT_EQ(dwIsTermsAccepted(), 0);
  // Next goes on to the destination as before.
  Press("Button3");
  sim.Advance(400);
  EXPECT_EQ(Configuration().TabIndex(), 1);
}

TEST_F(ComponentChoiceTest, TheTreeShowsBelowTheTermsWithinThePage) {
  OpenTermsPage({u"Program", u"Documentation"});
  ASSERT_TRUE(Tree().IsShowing());
  const RectF tree = Tree().AbsoluteRect();
  const RectF terms = Get<Control>("Label45").AbsoluteRect();
  const RectF page = Get<Control>("TabItem8").AbsoluteRect();
  EXPECT_GE(tree.Top, terms.Bottom);
  EXPECT_LE(tree.Bottom, page.Bottom + 0.5f);
  EXPECT_GE(tree.Height(), 4 * Tree().ItemHeight);
  // Only the tree took the space: the terms keep their box.
  EXPECT_FLOAT_EQ(terms.Height(), 130);
  ASSERT_EQ(Tree().RowsInView().size(), 2u);
}

// A click on the selector or on the text switches the component; func10 answers the user's
// choice, and the second click gives the default back.
TEST_F(ComponentChoiceTest, ClicksOnSelectorOrTextSwitchTheComponent) {
  OpenTermsPage({u"Program", u"Documentation"});
  for (bool onText : {false, true}) {
    SCOPED_TRACE(onText ? "text" : "selector");
    EXPECT_TRUE(Selected(u"Documentation"));
    onText ? ClickText(u"Documentation") : ClickSelector(u"Documentation");
    EXPECT_FALSE(Selected(u"Documentation"));
    EXPECT_TRUE(Selected(u"Program"));
    onText ? ClickText(u"Documentation") : ClickSelector(u"Documentation");
    EXPECT_TRUE(Selected(u"Documentation"));
  }
}

TEST_F(ComponentChoiceTest, RadioButtonsOfAGroupExcludeEachOtherByClick) {
  func01(AsHwnd(wizard), AsHwnd(next), AsHwnd(browse));
  func08(HostText(u"Nightfall").get(), HostText(u"1024").get());
  AddComponent(u"Edition>Standard", 1);
  AddComponent(u"Edition>Complete", 1);
  func04("D:\\Games\\Nightfall");
  func03();
  sim.Advance(500);
  GoToStage(2, 0);
  EXPECT_TRUE(Selected(u"Edition>Standard"));
  EXPECT_FALSE(Selected(u"Edition>Complete"));
  ClickText(u"Complete");
  EXPECT_FALSE(Selected(u"Edition>Standard"));
  EXPECT_TRUE(Selected(u"Edition>Complete"));
  EXPECT_EQ(Read(u"Complete").role, AccessibleRole::RadioButton);
  EXPECT_NE(Read(u"Complete").state & kAccessibleChecked, 0u);
  EXPECT_EQ(Read(u"Standard").state & kAccessibleChecked, 0u);
  // The heading has no selector: read as text, a click on it changes nothing.
  EXPECT_EQ(Read(u"Edition").role, AccessibleRole::StaticText);
  ClickText(u"Edition");
  EXPECT_TRUE(Selected(u"Edition>Complete"));
}

// Unticking a component disables and unticks what hangs from it, as the reader and the
// drawing show; ticking it again gives the sub-items back.
TEST_F(ComponentChoiceTest, TheCascadeShowsAndReads) {
  OpenTermsPage({u"Tools", u"Tools>Spell checker", u"Tools>Themes"});
  ClickSelector(u"Tools");
  EXPECT_FALSE(Selected(u"Tools>Spell checker"));
  for (const char16_t* sub : {u"Spell checker", u"Themes"}) {
    const AccessibleElement row = Read(sub);
    EXPECT_EQ(row.role, AccessibleRole::CheckButton);
    EXPECT_NE(row.state & kAccessibleUnavailable, 0u);
    EXPECT_EQ(row.state & kAccessibleChecked, 0u);
  }
  // A disabled row takes no click.
  ClickText(u"Themes");
  EXPECT_FALSE(Selected(u"Tools>Themes"));
  ClickSelector(u"Tools");
  EXPECT_TRUE(Selected(u"Tools>Themes"));
  EXPECT_EQ(Read(u"Themes").state & kAccessibleUnavailable, 0u);
  EXPECT_NE(Read(u"Themes").state & kAccessibleChecked, 0u);
}

TEST_F(ComponentChoiceTest, KeysMoveSwitchAndFold) {
  OpenTermsPage({u"Program", u"Extras>Themes", u"Extras>Sounds", u"Documentation"});
  TabIntoTree();
  EXPECT_EQ(Tree().RowCount(), 5);
  Key(Key::Down);  // the first row becomes current
  EXPECT_EQ(Tree().CurrentItem()->Text(), u"Program");
  Key(Key::Space);
  EXPECT_FALSE(Selected(u"Program"));
  Key(Key::Down);
  Key(Key::Left);  // folds the heading
  EXPECT_FALSE(Tree().CurrentItem()->IsExpanded());
  EXPECT_EQ(Tree().RowCount(), 3);
  Key(Key::Down);
  EXPECT_EQ(Tree().CurrentItem()->Text(), u"Documentation");
  Key(Key::Up);
  Key(Key::Right);  // opens it again
  EXPECT_EQ(Tree().RowCount(), 5);
  Key(Key::Right);  // then steps into it
  EXPECT_EQ(Tree().CurrentItem()->Text(), u"Themes");
  Key(Key::Space);
  EXPECT_FALSE(Selected(u"Extras>Themes"));
  EXPECT_TRUE(Selected(u"Extras>Sounds"));
  Key(Key::Left);  // from a sub-item to its heading
  EXPECT_EQ(Tree().CurrentItem()->Text(), u"Extras");
  // The reader's focus is the current row.
  EXPECT_NE(Read(u"Extras").state & kAccessibleFocused, 0u);
  // Tab leaves the tree.
  Key(Key::Tab);
  EXPECT_NE(Form().Focused(), &Tree());
}

TEST_F(ComponentChoiceTest, RightToLeftMirrorsRowsAndFoldKeys) {
  dwSetLanguage(0x040D);  // Hebrew
  OpenTermsPage({u"Extras>Themes"});
  ASSERT_TRUE(Form().RightToLeft());
  const RectF tree = Tree().AbsoluteRect();
  const RectF heading = RowBox(u"Extras");
  const RectF sub = RowBox(u"Themes");
  // Levels step in from the right; the scroll-free rows start at the right edge.
  EXPECT_LT(sub.Right, heading.Right);
  EXPECT_NEAR(heading.Right, tree.Right - 2, 0.5f);
  TabIntoTree();
  Key(Key::Down);
  Key(Key::Right);  // closes, right to left
  EXPECT_FALSE(Tree().CurrentItem()->IsExpanded());
  Key(Key::Left);
  EXPECT_TRUE(Tree().CurrentItem()->IsExpanded());
  // A click on the text, now left of the selector, still switches it.
  ClickAt(sub.Right - 80, (sub.Top + sub.Bottom) / 2);
  EXPECT_FALSE(Selected(u"Extras>Themes"));
}

TEST_F(ComponentChoiceTest, RowsThatDoNotFitScroll) {
  std::vector<std::u16string> many;
  for (int i = 0; i < 40; ++i)
    many.push_back(u"Part " + std::u16string(1, u'A' + i % 26) + std::u16string(1, u'a' + i / 26));
  OpenTermsPage(many);
  ASSERT_TRUE(Tree().ScrollBarVisible());
  const std::size_t inView = Tree().RowsInView().size();
  EXPECT_LT(inView, 40u);
  // The wheel over the tree scrolls it.
  const RectF tree = Tree().AbsoluteRect();
  Form().MouseWheel(-120, tree.Left + 50, tree.Top + 30);
  EXPECT_GT(Tree().ScrollOffset(), 0);
  // Also over a row's check box, which its row draws.
  const float scrolled = Tree().ScrollOffset();
  Form().MouseWheel(-120, tree.Left + 34, tree.Top + 30);
  EXPECT_GT(Tree().ScrollOffset(), scrolled);
  // End takes the keyboard to the last row and the view with it; a click there switches it.
  TabIntoTree();
  Key(Key::End);
  EXPECT_EQ(Tree().CurrentRow(), 39);
  EXPECT_EQ(Tree().RowsInView().back().item, Tree().Items(39));
  const std::u16string last = Tree().Items(39)->Text();
  ClickText(last);
  EXPECT_FALSE(Selected(last));
  Key(Key::Home);
  EXPECT_EQ(Tree().ScrollOffset(), 0);
  // The thumb dragged to the end of the track shows the end.
  const RectF thumb = Tree().ThumbRect().Offset(tree.Left, tree.Top);
  const float x = (thumb.Left + thumb.Right) / 2;
  Form().MouseMove(x, thumb.Top + 2);
  Form().MouseDown(MouseButton::Left, x, thumb.Top + 2);
  Form().MouseMove(x, tree.Bottom + 200);
  Form().MouseUp(MouseButton::Left, x, tree.Bottom + 200);
  EXPECT_EQ(Tree().RowsInView().back().item, Tree().Items(39));
}

// The screen reader finds a component by name, presses it, and func10 follows.
TEST_F(ComponentChoiceTest, TheReaderPressesAComponent) {
  OpenTermsPage({u"Program", u"Documentation"});
  const AccessibleElement docs = Read(u"Documentation");
  EXPECT_EQ(docs.role, AccessibleRole::CheckButton);
  EXPECT_NE(docs.state & kAccessibleChecked, 0u);
  EXPECT_TRUE(docs.pressable);
  // Its box is the row's, on the screen.
  const RectF row = RowBox(u"Documentation");
  EXPECT_NEAR(docs.top, row.Top, 0.5f);
  EXPECT_TRUE(Reader().DoDefaultAction(docs.id));
  EXPECT_FALSE(Selected(u"Documentation"));
  EXPECT_EQ(Read(u"Documentation").state & kAccessibleChecked, 0u);
  EXPECT_TRUE(Selected(u"Program"));
}

TEST_F(ComponentChoiceTest, ComponentsAddedWhileTheTreeShowsAppearAtOnce) {
  OpenTermsPage();
  EXPECT_FALSE(Tree().IsShowing());
  AddComponent(u"Late>Addition");
  EXPECT_TRUE(Tree().IsShowing());
  EXPECT_TRUE(IsRead(u"Addition"));
  ClickText(u"Addition");
  EXPECT_FALSE(Selected(u"Late>Addition"));
}

// With an author's licence Next waits for "I accept"; switched off again, it waits again.
TEST_F(ComponentChoiceTest, TheLicenceMustBeAcceptedBeforeNext) {
  EXPECT_EQ(dwSetText(L"terms.text", L"You may use this game.\nYou may not sell it."), 1);
  OpenTermsPage({u"Program"});
  ASSERT_TRUE(Get<Control>("AcceptLayout").IsShowing());
  EXPECT_FALSE(Get<TSwitch>("AcceptSwitch").IsChecked());
  EXPECT_FALSE(NextButton().Enabled());
  EXPECT_EQ(dwIsTermsAccepted(), 0);
  // Read as an unchecked check box named by its caption.
  const AccessibleElement accept = Read(u"I accept the terms of the licence agreement");
  EXPECT_EQ(accept.role, AccessibleRole::CheckButton);
  EXPECT_EQ(accept.state & kAccessibleChecked, 0u);
  // Next disabled: its click does nothing.
  Press("Button3");
  sim.Advance(400);
  EXPECT_EQ(Configuration().TabIndex(), 0);

  Press("AcceptSwitch");
  EXPECT_TRUE(NextButton().Enabled());
  EXPECT_EQ(dwIsTermsAccepted(), 1);
  EXPECT_NE(Read(u"I accept the terms of the licence agreement").state & kAccessibleChecked, 0u);
  Press("AcceptLabel");  // the caption switches too
  EXPECT_FALSE(NextButton().Enabled());
  EXPECT_EQ(dwIsTermsAccepted(), 0);
  // The keyboard: Tab to the switch, Space.
  for (int i = 0; i < 10 && Form().Focused() != &Get<Control>("AcceptSwitch"); ++i) Key(Key::Tab);
  ASSERT_EQ(Form().Focused(), &Get<Control>("AcceptSwitch"));
  Key(Key::Space);
  EXPECT_TRUE(NextButton().Enabled());
  // Back from the destination, the page keeps the user's consent.
  Press("Button3");
  sim.Advance(400);
  EXPECT_EQ(Configuration().TabIndex(), 1);
  Press("Button2");
  sim.Advance(400);
  EXPECT_EQ(Configuration().TabIndex(), 0);
  EXPECT_TRUE(NextButton().Enabled());
}

TEST_F(ComponentChoiceTest, ALicenceSetOrTakenBackWhileShownChangesNextAtOnce) {
  OpenTermsPage();
  EXPECT_TRUE(NextButton().Enabled());
  dwSetText(L"terms.text", L"Licence");
  EXPECT_TRUE(Get<Control>("AcceptLayout").IsShowing());
  EXPECT_FALSE(NextButton().Enabled());
  dwSetText(L"terms.text", nullptr);
  EXPECT_FALSE(Get<Control>("AcceptLayout").IsShowing());
  EXPECT_TRUE(NextButton().Enabled());
  EXPECT_EQ(dwIsTermsAccepted(), 0);
}

// Hostile sizes: names of ten thousand characters, a path a thousand levels deep and twenty
// thousand components added while the tree shows (a hundred thousand in
// bench/tree_choice_bench): the page stays usable and nothing fails.
TEST_F(ComponentChoiceTest, HugeTreesStayUsable) {
  OpenTermsPage({std::u16string(10'000, u'N')});
  std::u16string deep = u"D";
  for (int i = 0; i < 1000; ++i) deep += u">D";
  AddComponent(deep);
  for (int i = 0; i < 20'000; ++i) {
    AddComponent(u"C" + std::u16string(1, u'a' + i % 26) + u">" +
                 std::u16string(1, u'A' + (i / 26) % 26) + std::u16string(1, u'0' + i % 10));
  }
  Form().PaintNow();
  EXPECT_TRUE(Tree().ScrollBarVisible());
  TabIntoTree();
  Key(Key::End);
  Form().PaintNow();
  EXPECT_EQ(Tree().CurrentRow(), Tree().RowCount() - 1);
  const std::u16string last = Tree().CurrentItem()->Text();
  Key(Key::Space);
  EXPECT_FALSE(Tree().RowsInView().empty());
  EXPECT_EQ(Tree().RowsInView().back().item->Text(), last);
}

// A long licence with the accept switch: the switch still gates Next, and switching it lays
// nothing of the terms out again. (128 KB keeps the suite quick: laying out the terms text
// itself grows with its length.)
TEST_F(ComponentChoiceTest, ALongLicenceIsAcceptedAsAShortOne) {
  std::wstring licence(128 << 10, L'x');
  for (std::size_t i = 80; i < licence.size(); i += 81) licence[i] = L'\n';
  dwSetText(L"terms.text", licence.c_str());
  OpenTermsPage({u"Program"});
  EXPECT_FALSE(NextButton().Enabled());
  Form().PaintNow();
  const int frames = Form().FramesPresented();
  Press("AcceptSwitch");
  EXPECT_TRUE(NextButton().Enabled());
  EXPECT_EQ(dwIsTermsAccepted(), 1);
  // One frame for the switch and Next.
  Form().PaintNow();
  EXPECT_EQ(Form().FramesPresented(), frames + 1);
}

}  // namespace
}  // namespace dw::testing
