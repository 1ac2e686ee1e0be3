// The header's stage names read as separate words in every built-in language: the ink of
// each name ends at least a third of the stage font's em before the next name's begins, and
// the header still brings the current name to the strip's leading edge.
#include <gtest/gtest.h>

#include <string>

#include "platform/native/Utf8.h"
#include "tests/ScriptedHost.h"
#include "texts/LanguageChoice.h"
#include "toolkit/Label.h"
#include "toolkit/render/Canvas.h"

namespace dw {
namespace {

constexpr float kEm = 36;
// Room on either side for a row that runs past the form's edges.
constexpr int kSpare = 1600;

struct InkColumns {
  int first = -1;
  int last = -1;
};

// The columns that a name's own drawing inks, in form coordinates (painted alone, so that
// neither a neighbour nor the strip's clip hides where its glyphs really end).
InkColumns InkOf(const TLabel& label) {
  const RectF box = label.AbsoluteRect();
  Canvas canvas(854 + 2 * kSpare, 64, 1);
  canvas.Clear(0xFF000000);
  const_cast<TLabel&>(label).Paint(canvas, RectF::FromXYWH(box.Left + kSpare, 0, box.Width(), 64));
  InkColumns ink;
  for (int x = 0; x < canvas.PixelWidth(); ++x) {
    for (int y = 0; y < canvas.PixelHeight(); ++y) {
      if ((canvas.PixelAt(x, y) & 0xFF) > 48) {
        if (ink.first < 0) ink.first = x - kSpare;
        ink.last = x - kSpare;
        break;
      }
    }
  }
  return ink;
}

class HeaderGapsTest : public testing::ScriptedHostTest {};

TEST_F(HeaderGapsTest, EveryLanguagesNamesStandAThirdOfAnEmApart) {
  onNextClick = [](int) { func05(); };
  for (auto* language = BuiltInLanguagesBegin(); language != BuiltInLanguagesEnd(); ++language) {
    ResetPluginState();
    dwSetLanguage(language->langId);
    StartWizard(u"Nightfall", u"4800");
    sim.Advance(500);
    const bool rtl = Form().RightToLeft();
    InkColumns ink[5];
    for (int s = 0; s < 5; ++s) {
      ink[s] = InkOf(StageLabel(s));
      ASSERT_GE(ink[s].first, 0) << language->code << " stage " << s << " draws nothing";
    }
    for (int s = 0; s + 1 < 5; ++s) {
      // The blank columns between the end of one name's ink and the start of the next's.
      const int gap = rtl ? ink[s].first - ink[s + 1].last - 1 : ink[s + 1].first - ink[s].last - 1;
      EXPECT_GE(gap, kEm / 3) << language->code << " between stages " << s << " and " << s + 1
                              << ": " << native::Utf16ToUtf8(StageLabel(s).Text()) << " | "
                              << native::Utf16ToUtf8(StageLabel(s + 1).Text());
    }
    // Each stage's name still arrives at the strip's leading edge.
    const RectF strip = Get<Control>("TabItem4").AbsoluteRect();
    for (int s = 0; s < 5; ++s) {
      if (s == 4) Outcome().SetTabIndex(0);
      Stages().SetTabIndex(s);
      sim.Advance(500);
      const RectF name = StageLabel(s).AbsoluteRect();
      if (rtl) {
        EXPECT_NEAR(name.Right, strip.Right, 0.5f) << language->code << " stage " << s;
      } else {
        EXPECT_NEAR(name.Left, strip.Left, 0.5f) << language->code << " stage " << s;
      }
    }
  }
}

}  // namespace
}  // namespace dw
