// The success page's finish options and restart choice, through the exports as a host
// calls them: indexes and answers, what the success and failure pages show, the keyboard,
// the mouse, the screen reader, long labels and calls from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedHost.h"
#include "finish/FinishPage.h"
#include "toolkit/Accessibility.h"
#include "toolkit/FittedText.h"
#include "toolkit/Label.h"
#include "toolkit/Shapes.h"
#include "toolkit/Switch.h"

namespace dw::testing {
namespace {

class FinishChoicesTest : public ScriptedHostTest {
 protected:
  // The wizard on its success page, the header arrived.
  void FinishSuccessfully() {
    StartWizard();
    func07(1);
    sim.Advance(400);
  }
  TSwitch& Option(int index) {
    static const char* const names[] = {"Switch3", "Switch4", "Switch5", "Switch6"};
    return Get<TSwitch>(names[index]);
  }
  std::string FocusedName() {
    Control* focused = Form().Focused();
    return focused != nullptr ? focused->Name() : "(none)";
  }
  std::vector<AccessibleElement> Read() {
    AccessibleSource* source = sim.LastFormWindow()->RequestAccessible();
    return source != nullptr ? source->Elements() : std::vector<AccessibleElement>{};
  }
};

// Up to four options, indexes from 0; an empty or null label and a fifth option are
// refused; only existing indexes are answered. Works before func01 too.
TEST_F(FinishChoicesTest, IndexesAndAnswers) {
  EXPECT_EQ(dwAddFinishOption(L"Run Nightfall", 1), 0) << "before func01";
  StartWizard();
  EXPECT_EQ(dwAddFinishOption(nullptr, 1), -1);
  EXPECT_EQ(dwAddFinishOption(L"", 0), -1);
  EXPECT_EQ(dwAddFinishOption(L"Show the readme", 0), 1);
  EXPECT_EQ(dwAddFinishOption(L"Visit the website", 7), 2) << "anything but 0 is on";
  EXPECT_EQ(dwAddFinishOption(L"Join the forum", 0), 3);
  EXPECT_EQ(dwAddFinishOption(L"A fifth", 1), -1);

  struct Case {
    std::int32_t index;
    std::int32_t answer;
  };
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 1}, Case{3, 0}, Case{-1, -1}, Case{4, -1},
                       Case{INT32_MAX, -1}, Case{INT32_MIN, -1}}) {
    EXPECT_EQ(dwIsFinishOptionChecked(c.index), c.answer) << "index " << c.index;
  }
  EXPECT_TRUE(sim.errors.empty());
}

// The success page shows one switch per option, in the style's pill, with its caption; the
// failure page shows none, and after a failure nothing offered is to be done (next test).
TEST_F(FinishChoicesTest, SuccessPageShowsTheOptionsAndTheFailurePageNone) {
  ASSERT_EQ(dwAddFinishOption(L"Run <AppName>", 1), 0);
  ASSERT_EQ(dwAddFinishOption(L"Show the readme", 1), 1);
  FinishSuccessfully();
  EXPECT_TRUE(Option(0).IsShowing());
  EXPECT_TRUE(Option(1).IsShowing());
  EXPECT_FALSE(Option(2).IsShowing());
  EXPECT_TRUE(Option(0).IsChecked());
  EXPECT_EQ(Get<TLabel>("Label121").Text(), u"Run Nightfall");
  EXPECT_FALSE(Get<TLabel>("Label125").IsShowing()) << "no restart was asked for";
  // The guide's tips keep their place with two rows.
  EXPECT_TRUE(Get<TLabel>("Label71").IsShowing());
}

TEST_F(FinishChoicesTest, FailurePageShowsNoneAndNothingIsToBeDone) {
  ASSERT_EQ(dwAddFinishOption(L"Run Nightfall", 1), 0);
  dwSetRestartNeeded(1);
  StartWizard();
  func07(0);
  sim.Advance(400);
  ASSERT_EQ(Outcome().TabIndex(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Option(i).IsShowing());
  EXPECT_FALSE(Get<TSwitch>("Switch7").IsShowing());
  EXPECT_EQ(dwIsFinishOptionChecked(0), 0);
  EXPECT_EQ(dwIsFinishOptionChecked(1), -1);
  EXPECT_EQ(dwIsRestartChosen(), 0);
}

// Tab reaches each option in reading order before Finish; Space switches the focused one;
// Enter presses Finish wherever the focus is, and the answers are as the user left them.
TEST_F(FinishChoicesTest, KeyboardSwitchesAndEnterFinishes) {
  dwAddFinishOption(L"Run Nightfall", 1);
  dwAddFinishOption(L"Show the readme", 1);
  FinishSuccessfully();
  Form().SetFocused(nullptr);
  const std::vector<const char*> order = {"Switch3", "Switch4", "Button3", "Switch3"};
  for (const char* expected : order) {
    Form().KeyDown(Key::Tab, {});
    EXPECT_EQ(FocusedName(), expected);
  }
  Form().KeyDown(Key::Space, {});
  EXPECT_FALSE(Option(0).IsChecked());
  EXPECT_EQ(dwIsFinishOptionChecked(0), 0);
  Form().KeyDown(Key::Space, {});
  EXPECT_EQ(dwIsFinishOptionChecked(0), 1);
  Form().KeyDown(Key::Space, {});
  const int clicksBefore = nextClicks;
  Form().KeyDown(Key::Enter, {});
  EXPECT_EQ(nextClicks, clicksBefore + 1) << "Enter on a switch presses Finish";
  EXPECT_FALSE(Option(0).IsChecked()) << "Enter does not switch";
  EXPECT_EQ(dwIsFinishOptionChecked(0), 0) << "valid after Finish";
  EXPECT_EQ(dwIsFinishOptionChecked(1), 1);
  func02();
  EXPECT_EQ(dwIsFinishOptionChecked(1), 1);
}

// The mouse switches an option; the restart pair is exclusive, "later" at first.
TEST_F(FinishChoicesTest, MouseAndTheExclusiveRestartPair) {
  dwAddFinishOption(L"Run Nightfall", 1);
  dwSetRestartNeeded(1);
  FinishSuccessfully();
  Press("Switch3");
  EXPECT_EQ(dwIsFinishOptionChecked(0), 0);
  auto& now = Get<TSwitch>("Switch7");
  auto& later = Get<TSwitch>("Switch8");
  ASSERT_TRUE(now.IsShowing());
  EXPECT_TRUE(Get<TLabel>("Label125").IsShowing());
  EXPECT_FALSE(now.IsChecked());
  EXPECT_TRUE(later.IsChecked());
  EXPECT_EQ(dwIsRestartChosen(), 0);
  Press("Switch7");
  EXPECT_TRUE(now.IsChecked());
  EXPECT_FALSE(later.IsChecked());
  EXPECT_EQ(dwIsRestartChosen(), 1);
  Press("Switch7");  // the chosen one switched off: the other one is chosen
  EXPECT_FALSE(now.IsChecked());
  EXPECT_TRUE(later.IsChecked());
  EXPECT_EQ(dwIsRestartChosen(), 0);
  Press("Switch8");
  EXPECT_EQ(dwIsRestartChosen(), 1);
}

// Four options and the restart choice fit the page: the guide gives way, nothing is cut.
TEST_F(FinishChoicesTest, EverythingFitsThePage) {
  for (const wchar_t* label : {L"One", L"Two", L"Three", L"Four"}) dwAddFinishOption(label, 1);
  dwSetRestartNeeded(1);
  FinishSuccessfully();
  const RectF page = Get<Control>("TabItem12").AbsoluteRect();
  for (const char* name : {"Switch3", "Switch6", "Switch7", "Switch8", "Label127"}) {
    const RectF box = Get<Control>(name).AbsoluteRect();
    EXPECT_TRUE(Get<Control>(name).IsShowing()) << name;
    EXPECT_LE(box.Bottom, page.Bottom + 0.01f) << name;
  }
  EXPECT_FALSE(Get<TLabel>("Label69").IsShowing());
}

// A screen reader reads each option as a check box with its caption and state, the restart
// pair as radio buttons; a caption of 10,000 characters ends with an ellipsis on screen
// and is read whole.
TEST_F(FinishChoicesTest, ScreenReaderAndLongLabels) {
  const std::wstring longLabel(10000, L'w');
  dwAddFinishOption(L"Run Nightfall", 1);
  dwAddFinishOption(longLabel.c_str(), 0);
  dwSetRestartNeeded(1);
  FinishSuccessfully();
  struct Expected {
    std::u16string name;
    AccessibleRole role;
    bool checked;
  };
  const std::vector<Expected> expected = {
      {u"Run Nightfall", AccessibleRole::CheckButton, true},
      {std::u16string(10000, u'w'), AccessibleRole::CheckButton, false},
      {u"Restart now", AccessibleRole::RadioButton, false},
      {u"I will restart later", AccessibleRole::RadioButton, true},
  };
  const std::vector<AccessibleElement> elements = Read();
  for (const Expected& e : expected) {
    int found = 0;
    for (const AccessibleElement& element : elements) {
      if (element.name != e.name) continue;
      ++found;
      EXPECT_EQ(element.role, e.role);
      EXPECT_EQ((element.state & kAccessibleChecked) != 0, e.checked);
      EXPECT_NE(element.state & kAccessibleFocusable, 0u);
    }
    EXPECT_EQ(found, 1) << "read once: " << e.name.size() << " characters";
  }
  auto& caption = Get<TLabel>("Label122");
  const RectF box = caption.AbsoluteRect();
  const std::u16string shown =
      FittedText(caption.Text(), caption.DrawnFont(box.Width()), box.Width(), box.Height(), false);
  ASSERT_FALSE(shown.empty());
  EXPECT_LT(shown.size(), 200u);
  EXPECT_EQ(shown.back(), u'\u2026');
  EXPECT_LE(Get<Control>("Layout14").AbsoluteRect().Right,
            Get<Control>("TabItem12").AbsoluteRect().Right + 0.01f);
}

// From another thread: the call waits for the form's thread as func10 does, never crashes,
// and the option is there.
TEST_F(FinishChoicesTest, AnotherThreadAddsAndAsks) {
  StartWizard();
  std::atomic<bool> done{false};
  std::int32_t index = -2;
  std::int32_t answer = -2;
  std::thread worker([&] {
    index = dwAddFinishOption(L"Run Nightfall", 1);
    answer = dwIsFinishOptionChecked(index);
    dwSetRestartNeeded(1);
    done = true;
  });
  while (!done) {
    if (!sim.DeliverWake()) std::this_thread::yield();
  }
  worker.join();
  sim.DeliverWake();
  EXPECT_EQ(index, 0);
  EXPECT_EQ(answer, 1);
  EXPECT_TRUE(State().Finish.RestartNeeded());
  func07(1);
  sim.Advance(400);
  EXPECT_TRUE(Option(0).IsShowing());
}

}  // namespace
}  // namespace dw::testing
