// The user's display settings through the platform seam: high contrast paints the whole
// form in the system's colours and follows changes live; "show animations" off makes pages,
// header and slides jump to their ends with the same events in the same order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/native/Utf8.h"
#include "tests/BmpFile.h"
#include "tests/ScriptedHost.h"
#include "toolkit/Label.h"
#include "toolkit/TabControl.h"
#include "toolkit/render/Canvas.h"

namespace dw {
namespace {

using testing::AsHwnd;
using testing::HostText;

// A theme as GetSysColor reports it (COLORREF 0x00BBGGRR) and as it is drawn (ARGB).
struct Theme {
  const char* name;
  std::uint32_t window, windowText, buttonFace, buttonText, highlight, highlightText, grayText,
      activeCaption, captionText;
};

constexpr Theme kWhite{"High Contrast White",
                       0xFFFFFFFF,
                       0xFF000000,
                       0xFFFFFFFF,
                       0xFF000000,
                       0xFF37006E,
                       0xFFFFFFFF,
                       0xFF600000,
                       0xFF37006E,
                       0xFFFFFFFF};
constexpr Theme kBlack{"High Contrast Black",
                       0xFF000000,
                       0xFFFFFFFF,
                       0xFF000000,
                       0xFFFFFFFF,
                       0xFF1AEBFF,
                       0xFF000000,
                       0xFF3FF23F,
                       0xFF0000C8,
                       0xFFFFFF00};

std::uint32_t ToColorRef(std::uint32_t argb) {
  return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF);
}

int Channel(std::uint32_t argb, int shift) {
  return static_cast<int>((argb >> shift) & 0xFF);
}

// Whether `pixel` lies on the line between two colours: one colour drawn over the other
// with some coverage (text and shape edges), nothing else.
bool BetweenColours(std::uint32_t pixel, std::uint32_t a, std::uint32_t b) {
  // The coverage, from the channel where the two colours differ most.
  int widest = 16;
  for (int shift : {8, 0}) {
    if (std::abs(Channel(b, shift) - Channel(a, shift)) >
        std::abs(Channel(b, widest) - Channel(a, widest))) {
      widest = shift;
    }
  }
  const int range = Channel(b, widest) - Channel(a, widest);
  const double t =
      range == 0 ? 0 : static_cast<double>(Channel(pixel, widest) - Channel(a, widest)) / range;
  if (t < -0.02 || t > 1.02) return false;
  for (int shift : {16, 8, 0}) {
    const double expected = Channel(a, shift) + t * (Channel(b, shift) - Channel(a, shift));
    if (std::abs(expected - Channel(pixel, shift)) > 4) return false;
  }
  return true;
}

std::vector<std::uint8_t> StripedPicture(std::uint32_t rgb) {
  return testing::MakeBmp(1280, 480, [rgb](int x, int) { return (x / 8) % 2 ? rgb : 0x202020u; });
}

class SystemSettingsTest : public testing::ScriptedHostTest {
 protected:
  void SetTheme(const Theme& theme) {
    sim.highContrast = true;
    sim.sysColors = {{win::kColorWindow, ToColorRef(theme.window)},
                     {win::kColorWindowText, ToColorRef(theme.windowText)},
                     {win::kColorBtnFace, ToColorRef(theme.buttonFace)},
                     {win::kColorBtnText, ToColorRef(theme.buttonText)},
                     {win::kColorHighlight, ToColorRef(theme.highlight)},
                     {win::kColorHighlightText, ToColorRef(theme.highlightText)},
                     {win::kColorGrayText, ToColorRef(theme.grayText)},
                     {win::kColorActiveCaption, ToColorRef(theme.activeCaption)},
                     {win::kColorCaptionText, ToColorRef(theme.captionText)}};
  }
  void AddSlides() {
    for (std::uint32_t rgb : {0xFF2020u, 0x20FF20u, 0x2020FFu}) {
      const std::vector<std::uint8_t> picture = StripedPicture(rgb);
      func12(picture.data(), static_cast<std::int32_t>(picture.size()));
    }
  }
  // What the window shows now.
  const Canvas& Screen() {
    sim.DeliverPaints();
    return *Form().Frame();
  }
  std::uint32_t At(int x, int y) { return Screen().PixelAt(x, y); }
  // The frame on screen equals the form drawn afresh: nothing stale is left.
  int PixelsDifferingFromAFullRedraw() {
    const Canvas& frame = Screen();
    Canvas full(frame.PixelWidth(), frame.PixelHeight(), frame.Scale());
    Form().RenderTo(full);
    int differing = 0;
    for (int y = 0; y < frame.PixelHeight(); ++y) {
      for (int x = 0; x < frame.PixelWidth(); ++x)
        differing += frame.PixelAt(x, y) != full.PixelAt(x, y);
    }
    return differing;
  }
  // Pixels of the screen that are not one of the theme's colours nor an edge between two.
  int ForeignPixels(const Theme& theme) {
    const std::uint32_t palette[] = {theme.window,     theme.windowText,    theme.buttonFace,
                                     theme.buttonText, theme.highlight,     theme.highlightText,
                                     theme.grayText,   theme.activeCaption, theme.captionText};
    std::set<std::uint32_t> good, bad;
    const Canvas& frame = Screen();
    int foreign = 0;
    for (std::uint32_t pixel : frame.Pixels()) {
      if (good.count(pixel)) continue;
      if (bad.count(pixel)) {
        ++foreign;
        continue;
      }
      bool ok = false;
      for (std::uint32_t a : palette) {
        for (std::uint32_t b : palette) ok = ok || BetweenColours(pixel, a, b);
      }
      (ok ? good : bad).insert(pixel);
      foreign += !ok;
    }
    return foreign;
  }
  bool Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    for (int shift : {16, 8, 0}) {
      if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) return false;
    }
    return true;
  }
  // Whether a pixel of the box (in client pixels) is the colour.
  bool BoxHas(const RectF& box, std::uint32_t colour, int tolerance = 8) {
    const Canvas& frame = Screen();
    for (int y = static_cast<int>(box.Top); y < static_cast<int>(box.Bottom); ++y) {
      for (int x = static_cast<int>(box.Left); x < static_cast<int>(box.Right); ++x) {
        if (Near(frame.PixelAt(x, y), colour, tolerance)) return true;
      }
    }
    return false;
  }
};

class HighContrastThemes : public SystemSettingsTest,
                           public ::testing::WithParamInterface<Theme> {};

TEST_P(HighContrastThemes, EveryPageInTheSystemsColoursWithoutPictures) {
  const Theme& theme = GetParam();
  SetTheme(theme);
  onNextClick = [](int) { func05(); };
  func01(AsHwnd(wizard), AsHwnd(next), AsHwnd(browse));
  AddSlides();
  func08(HostText(u"Nightfall").get(), HostText(u"1024").get());
  func04("D:\\Games\\Nightfall");
  func03();
  sim.Advance(500);

  // The title bar, the header with the current stage highlighted, the page, the bottom bar.
  EXPECT_TRUE(Near(At(600, 16), theme.activeCaption)) << std::hex << At(600, 16);
  EXPECT_TRUE(BoxHas(Get<Control>("Label2").AbsoluteRect(), theme.captionText, 40));
  const RectF welcome = StageLabel(0).AbsoluteRect();
  EXPECT_TRUE(Near(At(static_cast<int>(welcome.Left) + 2, 36), theme.highlight));
  EXPECT_TRUE(BoxHas(welcome, theme.highlightText, 40));
  EXPECT_TRUE(BoxHas(StageLabel(1).AbsoluteRect(), theme.windowText, 40));
  EXPECT_TRUE(Near(At(10, 60), theme.window));
  EXPECT_TRUE(Near(At(700, 420), theme.window));
  EXPECT_TRUE(Near(At(400, 490), theme.window));
  const RectF separator = Get<Control>("Rectangle55").AbsoluteRect();
  EXPECT_TRUE(Near(At(100, static_cast<int>(separator.Top)), theme.windowText));
  // Buttons: their face, a visible border, the caption; Back is disabled: grey, not faded.
  const RectF nextBox = NextButton().AbsoluteRect();
  EXPECT_TRUE(Near(At(static_cast<int>(nextBox.Left) + 4, static_cast<int>(nextBox.Top) + 4),
                   theme.buttonFace));
  EXPECT_TRUE(Near(At(static_cast<int>(nextBox.Left), static_cast<int>(nextBox.Top) + 16),
                   theme.buttonText));
  EXPECT_TRUE(BoxHas(Back().AbsoluteRect(), theme.grayText, 40));
  // Nothing but the palette anywhere: no picture, nothing see-through.
  EXPECT_EQ(ForeignPixels(theme), 0);

  // The keyboard focus shows in the highlight colour.
  Form().SetFocused(&NextButton());
  EXPECT_TRUE(Near(At(static_cast<int>(nextBox.Left), static_cast<int>(nextBox.Top) + 16),
                   theme.highlight));

  // Every other page and the gauges.
  for (int stage : {1, 2, 3, 4}) {
    if (stage == 4)
      func07(0);
    else if (stage == 2) {
      Stages().SetTabIndex(2);
      Configuration().SetTabIndex(1);
    } else {
      Stages().SetTabIndex(stage);
    }
    if (stage == 3) func06("Copying", "file", 45, 100);
    sim.Advance(500);
    EXPECT_EQ(ForeignPixels(theme), 0) << "stage " << stage;
    if (stage == 2 || stage == 3) {
      const RectF ring = Get<Control>(stage == 2 ? "Arc6" : "Arc1").AbsoluteRect();
      EXPECT_TRUE(BoxHas(ring, theme.windowText, 0)) << "stage " << stage;
    }
  }
  EXPECT_EQ(PixelsDifferingFromAFullRedraw(), 0);
}

INSTANTIATE_TEST_SUITE_P(Themes, HighContrastThemes, ::testing::Values(kWhite, kBlack),
                         [](const auto& info) {
                           return std::string(info.index == 0 ? "White" : "Black");
                         });

TEST_F(SystemSettingsTest, FollowsTheModeAndItsColoursLiveAndGoesBackToDark) {
  StartWizard();
  const std::uint32_t darkTitle = At(600, 16);
  EXPECT_TRUE(Near(darkTitle, 0xFF161616));

  SetTheme(kWhite);
  sim.BroadcastSettingsChange();
  sim.Advance(100);
  EXPECT_TRUE(Near(At(600, 16), kWhite.activeCaption));
  EXPECT_TRUE(Near(At(700, 420), kWhite.window));

  // A colour changes (WM_SYSCOLORCHANGE).
  sim.sysColors[win::kColorActiveCaption] = 0x00336699;
  sim.BroadcastSettingsChange();
  sim.Advance(100);
  EXPECT_TRUE(Near(At(600, 16), 0xFF996633));

  sim.highContrast = false;
  sim.BroadcastSettingsChange();
  sim.Advance(100);
  EXPECT_EQ(At(600, 16), darkTitle);
  EXPECT_EQ(PixelsDifferingFromAFullRedraw(), 0);
}

// The form's own style (the built-in one with an author's colours over it) gives way to
// the system's palette, and comes back whole.
TEST_F(SystemSettingsTest, AnAuthorsColoursGiveWayToTheSystems) {
  StartWizard();
  constexpr std::uint32_t kAccent = 0xFFFF8800;
  Form().StyleBook->style.buttonFill = kAccent;
  Form().InvalidateAll();
  const RectF nextBox = NextButton().AbsoluteRect();
  const int x = static_cast<int>(nextBox.Left) + 4, y = static_cast<int>(nextBox.Top) + 4;
  EXPECT_TRUE(Near(At(x, y), kAccent));
  SetTheme(kWhite);
  sim.BroadcastSettingsChange();
  EXPECT_TRUE(Near(At(x, y), kWhite.buttonFace));
  sim.highContrast = false;
  sim.BroadcastSettingsChange();
  EXPECT_TRUE(Near(At(x, y), kAccent));
}

TEST_F(SystemSettingsTest, BadThemesAndStormsLeaveTheLastStateAndNothingStale) {
  onNextClick = [](int) { func05(); };
  StartWizard();
  // Foreground and background alike: drawn, nothing breaks.
  Theme same = kBlack;
  same.windowText = same.window;
  same.buttonText = same.buttonFace;
  SetTheme(same);
  sim.BroadcastSettingsChange();
  sim.Advance(50);
  EXPECT_TRUE(Near(At(700, 420), same.window));

  // Toggled many times a second, with colours changing while a page slides.
  int step = 0;
  const MessageLoop::TimerId storm = sim.StartTimer(7, [&] {
    ++step;
    sim.highContrast = step % 2 == 1;
    sim.sysColors[win::kColorWindow] = static_cast<std::uint32_t>(step * 0x010203);
    sim.BroadcastSettingsChange();
  });
  NextButton().DoClick();  // slides for 0.3 s, with the storm going on
  sim.Advance(203);
  sim.StopTimer(storm);
  EXPECT_GT(step, 70);
  // The last state shows: high contrast in its last ground colour.
  ASSERT_TRUE(sim.highContrast);
  const std::uint32_t lastWindow = sim.sysColors[win::kColorWindow];
  EXPECT_TRUE(Near(At(700, 420), 0xFF000000u | ((lastWindow & 0xFF) << 16) | (lastWindow & 0xFF00) |
                                     ((lastWindow >> 16) & 0xFF)));
  EXPECT_EQ(PixelsDifferingFromAFullRedraw(), 0);
  EXPECT_EQ(Stages().TabIndex(), 1);
}

TEST_F(SystemSettingsTest, SettingsAreReadAtTheStartOfAnAnimationNotPerFrame) {
  StartWizard();
  sim.ClearLogs();
  NextButton().DoClick();  // a page slide and a header animation: 30 frames each
  sim.Advance(500);
  EXPECT_LE(sim.settingsReads, 2);
  EXPECT_GE(sim.settingsReads, 1);
}

// ---- show animations off ----

TEST_F(SystemSettingsTest, WithoutAnimationsThePageAndHeaderAreThereAt60Ms) {
  for (bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "animations on" : "animations off");
    ResetPluginState();
    sim.clientAreaAnimation = true;
    StartWizard();
    sim.clientAreaAnimation = motion;
    const std::uint64_t pressed = sim.NowMs();
    bool checked = false;
    const MessageLoop::TimerId at60 = sim.StartTimer(60, [&] {
      if (checked) return;
      checked = true;
      // 60 ms after Next: the new page and the header at their ends, or still moving.
      EXPECT_EQ(Stages().IsTransitionRunning(), motion);
      EXPECT_EQ(HeaderMargin() == ExpectedHeaderMargin(1), !motion);
      EXPECT_EQ(PixelsDifferingFromAFullRedraw(), 0);
    });
    NextButton().DoClick();
    EXPECT_EQ(sim.NowMs() - pressed, motion ? 300u : 10u);
    sim.Advance(100);
    sim.StopTimer(at60);
    EXPECT_TRUE(checked);
    EXPECT_EQ(HighlightedStages(), std::vector<int>{1});
  }
}

TEST_F(SystemSettingsTest, WithoutAnimationsTheSameEventsComeInTheSameOrder) {
  std::vector<std::string> roads[2];
  for (bool motion : {true, false}) {
    ResetPluginState();
    nextClicks = 0;
    sim.clientAreaAnimation = motion;
    std::vector<std::string>& road = roads[motion ? 0 : 1];
    onNextClick = [&road, this](int click) {
      road.push_back("host click " + std::to_string(click) + " at stage " +
                     std::to_string(Stages().TabIndex()));
      if (click == 3) func05();
    };
    StartWizard();
    for (int press = 0; press < 4; ++press) {
      NextButton().DoClick();
      road.push_back("after Next: stage " + std::to_string(Stages().TabIndex()) + " page " +
                     std::to_string(Configuration().TabIndex()) + " highlight " +
                     std::to_string(HighlightedStages().empty() ? -1 : HighlightedStages()[0]) +
                     " caption " + native::Utf16ToUtf8(NextButton().Text()));
    }
    func07(0);
    road.push_back("outcome: highlight " +
                   std::to_string(HighlightedStages().empty() ? -1 : HighlightedStages()[0]));
    sim.Advance(400);
    road.push_back("later: highlight " + std::to_string(HighlightedStages()[0]));
    NextButton().DoClick();
    road.push_back("after Finish: clicks " + std::to_string(nextClicks));
  }
  EXPECT_EQ(roads[0], roads[1]);
  EXPECT_GE(roads[0].size(), 8u);
}

TEST_F(SystemSettingsTest, WithoutAnimationsSlidesStandStillAndTheNextReplacesThemAtItsTurn) {
  for (bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "animations on" : "animations off");
    ResetPluginState();
    sim.clientAreaAnimation = motion;
    func01(AsHwnd(wizard), AsHwnd(next), AsHwnd(browse));
    AddSlides();
    func08(HostText(u"Nightfall").get(), HostText(u"1024").get());
    func04("D:\\Games\\Nightfall");
    func03();
    sim.Advance(100);
    const std::vector<std::uint32_t> before = Screen().Pixels();
    sim.Advance(2500);
    const std::vector<std::uint32_t> after = Screen().Pixels();
    EXPECT_EQ(before == after, !motion);
    // At its turn (30 s after the show) the next picture: at once without animations.
    sim.Advance(30'000 - 2600 + 20);
    auto row = [this] {
      std::vector<std::uint32_t> pixels;
      for (int x = 0; x < 854; ++x) pixels.push_back(At(x, 300));
      return pixels;
    };
    const std::vector<std::uint32_t> turned = row();
    EXPECT_NE(turned,
              std::vector<std::uint32_t>(before.begin() + 300 * 854, before.begin() + 301 * 854));
    sim.Advance(500);
    EXPECT_EQ(row() == turned, !motion);
  }
}

TEST_F(SystemSettingsTest, ASettingChangedDuringAnAnimationCountsFromTheNextOne) {
  StartWizard();
  // Turned off while a page slides: that slide takes its time...
  const MessageLoop::TimerId off = sim.StartTimer(50, [this] { sim.clientAreaAnimation = false; });
  std::uint64_t pressed = sim.NowMs();
  NextButton().DoClick();
  sim.StopTimer(off);
  EXPECT_EQ(sim.NowMs() - pressed, 300u);
  // ...the next one jumps; turned on again during it, it still jumps.
  const MessageLoop::TimerId on = sim.StartTimer(5, [this] { sim.clientAreaAnimation = true; });
  pressed = sim.NowMs();
  Back().DoClick();
  sim.StopTimer(on);
  EXPECT_EQ(sim.NowMs() - pressed, 10u);
  pressed = sim.NowMs();
  NextButton().DoClick();
  EXPECT_EQ(sim.NowMs() - pressed, 300u);
}

}  // namespace
}  // namespace dw
