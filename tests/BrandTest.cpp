// The author's brand through dwSetStyle: the accent on exactly the parts that show place,
// state and focus, its contrast floor, and the logo in the title bar at every scale.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BmpFile.h"
#include "RenderTestSupport.h"
#include "ScriptedHost.h"
#include "brand/Accent.h"
#include "brand/BrandedStyle.h"
#include "brand/LogoPicture.h"
#include "form/DarkStyle.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Image.h"
#include "toolkit/Shapes.h"
#include "toolkit/Switch.h"
#include "toolkit/render/Canvas.h"

namespace dw::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kAccent = 0xFFFF8800;
constexpr std::uint32_t kTitleBar = 0xFF161616;

std::wstring WideText(const std::string& text) {
  return std::wstring(text.begin(), text.end());
}

// A fresh folder for the test's files, removed afterwards.
class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("dw-brand-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const fs::path file = path_ / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }
  fs::path Path(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// The least and the greatest contrast just on each side of 3:1 that a colour can have,
// found among greys with a little blue: the two colours closest to the floor.
struct Boundary {
  std::uint32_t below = 0, atOrAbove = 0;
  double belowRatio = 0, aboveRatio = 100;
};
Boundary ColoursAroundTheFloor() {
  Boundary b;
  for (std::uint32_t grey = 0; grey < 256; ++grey) {
    for (std::uint32_t blue = 0; blue < 256; ++blue) {
      const std::uint32_t rgb = (grey << 16) | (grey << 8) | blue;
      const double ratio = ContrastAgainstBlack(rgb);
      if (ratio < 3.0 && ratio > b.belowRatio) {
        b.below = rgb;
        b.belowRatio = ratio;
      } else if (ratio >= 3.0 && ratio < b.aboveRatio) {
        b.atOrAbove = rgb;
        b.aboveRatio = ratio;
      }
    }
  }
  return b;
}

std::wstring Hex(std::uint32_t rgb) {
  wchar_t text[8];
  std::swprintf(text, 8, L"#%06X", rgb & 0xFFFFFF);
  return text;
}

TEST(AccentTest, ContrastFollowsTheFormula) {
  EXPECT_DOUBLE_EQ(ContrastAgainstBlack(0x000000), 1.0);
  EXPECT_DOUBLE_EQ(ContrastAgainstBlack(0xFFFFFF), 21.0);
  // Pure green weighs most, blue least.
  EXPECT_GT(ContrastAgainstBlack(0x00FF00), ContrastAgainstBlack(0xFF0000));
  EXPECT_GT(ContrastAgainstBlack(0xFF0000), ContrastAgainstBlack(0x0000FF));
  EXPECT_EQ(RatioText(2.999), u"2.99");
  EXPECT_EQ(RatioText(3.0), u"3.00");
  EXPECT_EQ(RatioText(21.0), u"21.00");
}

// Only exactly "#RRGGBB" is a colour; lower-case digits are the same colour.
TEST(AccentTest, OnlySevenCharacterHexColoursAreRead) {
  using V = AccentReading::Verdict;
  const struct {
    std::u16string text;
    V verdict;
    std::uint32_t color;
  } cases[] = {
      {u"#FF8800", V::Accepted, 0xFFFF8800},
      {u"#ff8800", V::Accepted, 0xFFFF8800},
      {u"#aBcDeF", V::Accepted, 0xFFABCDEF},
      {u"#FFF", V::NotHexColour, 0},
      {u"FF8800", V::NotHexColour, 0},
      {u" #FF8800", V::NotHexColour, 0},
      {u"#FF8800 ", V::NotHexColour, 0},
      {u"#FF 8800", V::NotHexColour, 0},
      {u"#FF8800FF", V::NotHexColour, 0},
      {u"#GG8800", V::NotHexColour, 0},
      {u"", V::NotHexColour, 0},
      {std::u16string(10'000, u'F'), V::NotHexColour, 0},
      {std::u16string(u"#FF\0"
                      u"800",
                      7),
       V::NotHexColour, 0},
      {u"#000000", V::TooDim, 0xFF000000},
      {u"#0000FF", V::TooDim, 0xFF0000FF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(
        std::string(c.text.begin(), c.text.begin() + std::min<std::size_t>(20, c.text.size())));
    const AccentReading reading = ReadAccent(c.text);
    EXPECT_EQ(reading.verdict, c.verdict);
    if (c.verdict != V::NotHexColour) {
      EXPECT_EQ(reading.color, c.color);
    }
  }
}

class BrandTest : public ScriptedHostTest {
 protected:
  Canvas Render(float scale = 1) {
    Canvas canvas(static_cast<int>(std::lround(854 * scale)),
                  static_cast<int>(std::lround(512 * scale)), scale);
    Form().RenderTo(canvas);
    return canvas;
  }
  bool Noted(const std::u16string& part) const {
    for (const std::u16string& line : sim.debugOutput) {
      if (line.find(part) != std::u16string::npos) return true;
    }
    return false;
  }
  Folder folder;
};

TEST_F(BrandTest, ContrastFloorRefusesJustBelowAndAcceptsAtThreeToOne) {
  const Boundary b = ColoursAroundTheFloor();
  ASSERT_GE(b.belowRatio, 2.99);
  ASSERT_LT(b.aboveRatio, 3.01);
  EXPECT_EQ(dwSetStyle(L"accent", L"#FF8800"), 1);
  EXPECT_EQ(dwSetStyle(L"accent", Hex(b.below).c_str()), -1);
  // The message gives the ratio; the colour in use stays.
  EXPECT_TRUE(Noted(u"2.99:1")) << b.belowRatio;
  EXPECT_EQ(State().Brand.Accent(), kAccent);
  EXPECT_EQ(dwSetStyle(L"accent", Hex(b.atOrAbove).c_str()), 1);
  EXPECT_EQ(State().Brand.Accent(), 0xFF000000u | b.atOrAbove);
}

TEST_F(BrandTest, AnswersForKeysAndValues) {
  const struct {
    const wchar_t* key;
    const wchar_t* value;
    int answer;
  } cases[] = {
      {L"accent", L"#ff8800", 1},
      {L"accent", L"#FFF", -1},
      {L"accent", L" #FF8800", -1},
      {L"accent",
       L"#FF\0"
       L"8800",
       -1},
      {L"accent", L"", -1},
      {L"accent", nullptr, 1},
      {L"Accent", L"#FF8800", 0},
      {L"colour", L"#FF8800", 0},
      {nullptr, L"#FF8800", 0},
      {L"", nullptr, 0},
      {L"logo", L"", 1},
      {L"logo", nullptr, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key != nullptr ? std::wstring(c.key) + L"=" + (c.value ? c.value : L"(null)")
                                  : L"(null)");
    EXPECT_EQ(dwSetStyle(c.key, c.value), c.answer);
  }
  const std::wstring huge(10'000, L'#');
  EXPECT_EQ(dwSetStyle(L"accent", huge.c_str()), -1);
  EXPECT_EQ(dwSetStyle(huge.c_str(), L"#FF8800"), 0);
  EXPECT_EQ(dwSetStyle(L"logo", huge.c_str()), -1);
  EXPECT_TRUE(sim.errors.empty());
}

// Each listed part takes the accent; no other pixel of the form changes.
TEST_F(BrandTest, TheAccentColoursTheListedPartsAndNothingElse) {
  // A slide behind the pages, so that the pictures are among what must not change.
  const auto slide =
      MakeBmp(64, 36, [](int x, int y) { return (x * 4u) << 16 | (y * 7u) << 8 | 0x40; });
  const std::string slideFile = folder.Write("slide.bmp", slide);
  StartWizard();
  func13(HostText(std::u16string(slideFile.begin(), slideFile.end())).get());
  GoToStage(2, 1);
  Form().SetFocused(&Get<Control>("Edit1"));
  sim.Advance(100);
  const auto compare = [&](const std::vector<const char*>& accented, const char* where) {
    SCOPED_TRACE(where);
    const Canvas plain = Render();
    ASSERT_EQ(dwSetStyle(L"accent", L"#FF8800"), 1);
    const Canvas branded = Render();
    std::vector<RectF> boxes;
    for (const char* name : accented) {
      const RectF box = Get<Control>(name).AbsoluteRect();
      boxes.push_back(box);
      int inAccent = 0;
      for (int y = static_cast<int>(box.Top); y < static_cast<int>(box.Bottom); ++y) {
        for (int x = static_cast<int>(box.Left); x < static_cast<int>(box.Right); ++x) {
          inAccent += branded.PixelAt(x, y) == kAccent;
        }
      }
      EXPECT_GT(inAccent, 10) << name;
    }
    int changedOutside = 0;
    for (int y = 0; y < 512; ++y) {
      for (int x = 0; x < 854; ++x) {
        if (plain.PixelAt(x, y) == branded.PixelAt(x, y)) continue;
        bool inside = false;
        for (const RectF& box : boxes) {
          inside = inside || (x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom);
        }
        changedOutside += !inside;
      }
    }
    EXPECT_EQ(changedOutside, 0);
    ASSERT_EQ(dwSetStyle(L"accent", nullptr), 1);
    // The built-in look is back, pixel for pixel.
    const Canvas restored = Render();
    EXPECT_EQ(restored.Pixels(), plain.Pixels());
  };
  // The destination page: the current stage's name, the drive ring, the focused edit box.
  compare({"Label15", "Arc6", "Edit1"}, "destination");
  // The focused button.
  Form().SetFocused(&NextButton());
  compare({"Label15", "Arc6", "Button3"}, "focused button");
  // The installation page: the progress ring.
  onNextClick = [](int) { func05(); };
  Press("Button3");
  sim.Advance(1000);
  ASSERT_EQ(Stages().TabIndex(), 3);
  func06("Copying", "file.dat", 40, 100);
  compare({"Label16", "Arc1"}, "installation");
}

// Switches and check boxes: the on state takes the accent, the off state and the thumb not.
TEST_F(BrandTest, OnStatesOfSwitchesAndCheckBoxesAndTheTreeSelectionTakeTheAccent) {
  const Style plain = MakeDarkStyle();
  const Style branded = BrandedStyle(kAccent);
  EXPECT_EQ(branded.switchOnFill, kAccent);
  EXPECT_EQ(branded.checkedFill, kAccent);
  EXPECT_EQ(branded.treeSelectedItem, kAccent);
  EXPECT_EQ(branded.editFocusedBorder, kAccent);
  EXPECT_EQ(branded.focusBorder, kAccent);
  // The rest of the style is the dark one: white text stays white.
  EXPECT_EQ(branded.textColor, plain.textColor);
  EXPECT_EQ(branded.switchOutline, plain.switchOutline);
  EXPECT_EQ(branded.checkOutline, plain.checkOutline);
  EXPECT_EQ(branded.buttonFill, plain.buttonFill);
  EXPECT_EQ(branded.editBorder, plain.editBorder);
  EXPECT_EQ(branded.editCaret, plain.editCaret);
  EXPECT_EQ(BrandedStyle(std::nullopt).accent, 0u);

  StartWizard();
  ASSERT_EQ(dwSetStyle(L"accent", L"#FF8800"), 1);
  // Controls of the form's own kinds, drawn with the form's style.
  auto* on = new TSwitch(&Form());
  auto* off = new TSwitch(&Form());
  auto* checked = new TCheckBox(&Form());
  on->SetParent(&Get<Control>("WindowBar"));
  off->SetParent(&Get<Control>("WindowBar"));
  checked->SetParent(&Get<Control>("WindowBar"));
  on->SetIsChecked(true);
  checked->SetIsChecked(true);
  const struct {
    Control* control;
    bool accent;
  } cases[] = {{on, true}, {off, false}, {checked, true}};
  for (const auto& c : cases) {
    Canvas canvas(60, 24, 1);
    canvas.Clear(kTitleBar);
    c.control->Paint(canvas, {0, 0, 60, 24});
    EXPECT_EQ(CountPixels(canvas, kAccent) > 20, c.accent);
  }
}

TEST_F(BrandTest, AccentSetBeforeFunc01ShowsOnTheNewForm) {
  ASSERT_EQ(dwSetStyle(L"accent", L"#FF8800"), 1);
  StartWizard();
  const Canvas frame = Render();
  const RectF welcome = Get<Control>("Label9").AbsoluteRect();
  int inAccent = 0;
  for (int y = static_cast<int>(welcome.Top); y < static_cast<int>(welcome.Bottom); ++y) {
    for (int x = static_cast<int>(welcome.Left); x < static_cast<int>(welcome.Right); ++x) {
      inAccent += frame.PixelAt(x, y) == kAccent;
    }
  }
  EXPECT_GT(inAccent, 10);
  // The other stage names keep their grey; the page's texts stay white.
  EXPECT_EQ(CountPixels(frame, kAccent), inAccent);
}

// From a worker thread the answer comes at once; the form changes on its own thread.
TEST_F(BrandTest, OtherThreadsGetTheAnswerAtOnce) {
  StartWizard();
  int accepted = 0, refused = 0;
  std::thread worker([&] {
    accepted = dwSetStyle(L"accent", L"#FF8800");
    refused = dwSetStyle(L"accent", L"#101010");
  });
  worker.join();
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(refused, -1);
  sim.Advance(50);
  EXPECT_EQ(State().Brand.Accent(), kAccent);
  EXPECT_EQ(Form().StyleBook->style.accent, kAccent);
}

// A logo: red with a blue right half, 200 x 100.
std::vector<std::uint8_t> LogoBmp() {
  return MakeBmp(200, 100, [](int x, int) { return x < 100 ? 0xFF0000u : 0x0000FFu; });
}

bool Reddish(std::uint32_t p) {
  return ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40;
}
bool Bluish(std::uint32_t p) {
  return ((p >> 16) & 0xFF) < 0x40 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) > 0xC0;
}

// Drawn in a 48 x 24 box at the title bar's left end, crisp at every scale, the title moved
// after it.
TEST_F(BrandTest, LogoAtTheTitleBarsLeadingEndAtEveryScale) {
  const std::string file = folder.Write("logo.bmp", LogoBmp());
  StartWizard();
  const float titleBefore = Get<Control>("Label2").AbsoluteRect().Left;
  ASSERT_EQ(dwSetStyle(L"logo", WideText(file).c_str()), 1);
  const RectF box = Get<Control>("Logo").AbsoluteRect();
  EXPECT_EQ(box.Left, 10);
  EXPECT_EQ(box.Top, 4);
  EXPECT_EQ(box.Width(), 48);
  EXPECT_EQ(box.Height(), 24);
  EXPECT_EQ(Get<Control>("Label2").AbsoluteRect().Left, titleBefore + 48 + 10);
  for (float scale : {1.0f, 1.25f, 2.0f}) {
    SCOPED_TRACE(scale);
    const Canvas frame = Render(scale);
    const auto at = [&](float x, float y) {
      return frame.PixelAt(static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    // Each half solid inside, with at most one pixel of blend at the seam and the edges.
    for (float y = 5; y < 27; y += 1) {
      EXPECT_TRUE(Reddish(at(11, y))) << y;
      EXPECT_TRUE(Reddish(at(32, y))) << y;
      EXPECT_TRUE(Bluish(at(35, y))) << y;
      EXPECT_TRUE(Bluish(at(56.5f, y))) << y;
    }
    // The bar around it is untouched.
    EXPECT_EQ(at(9, 16), kTitleBar);
    EXPECT_EQ(at(59, 16), kTitleBar);
    EXPECT_EQ(at(30, 3), kTitleBar);
    EXPECT_EQ(at(30, 28.5f), kTitleBar);
  }
  // Removed: the title goes back.
  ASSERT_EQ(dwSetStyle(L"logo", L""), 1);
  EXPECT_FALSE(Get<Control>("Logo").Visible());
  EXPECT_EQ(Get<Control>("Label2").AbsoluteRect().Left, titleBefore);
  EXPECT_EQ(Render().PixelAt(30, 16), kTitleBar);
}

TEST_F(BrandTest, RightToLeftPutsTheLogoAtTheTitleBarsRightEnd) {
  const std::string file = folder.Write("logo.bmp", LogoBmp());
  StartWizard();
  ASSERT_EQ(dwSetStyle(L"logo", WideText(file).c_str()), 1);
  ASSERT_EQ(dwSetLanguage(0x0401), 0x0401);
  const RectF box = Get<Control>("Logo").AbsoluteRect();
  // The bar is mirrored: the window's buttons at the left, the logo at the right end and the
  // title before it.
  EXPECT_EQ(box.Right, 854 - 10);
  EXPECT_EQ(box.Width(), 48);
  EXPECT_LT(Get<Control>("Rectangle3").AbsoluteRect().Right, 100);
  EXPECT_LE(Get<Control>("Label2").AbsoluteRect().Right, box.Left - 10);
  const Canvas frame = Render();
  EXPECT_TRUE(Reddish(frame.PixelAt(static_cast<int>(box.Left) + 2, 16)));
  EXPECT_TRUE(Bluish(frame.PixelAt(static_cast<int>(box.Right) - 2, 16)));
  EXPECT_EQ(frame.PixelAt(static_cast<int>(box.Right) + 2, 16), kTitleBar);
}

// Bad files: refused, nothing changes, the logo in use stays; a large picture is kept small.
TEST_F(BrandTest, BadLogosAreRefusedAndLargeOnesKeptSmall) {
  StartWizard();
  const std::string good = folder.Write("logo.bmp", LogoBmp());
  ASSERT_EQ(dwSetStyle(L"logo", WideText(good).c_str()), 1);
  const auto kept = State().Brand.Logo();

  // A 20,000 x 20,000 picture's header alone: refused before any pixel is decoded.
  std::vector<std::uint8_t> huge = MakeBmp(1, 1, [](int, int) { return 0u; });
  for (int i = 0; i < 4; ++i) {
    huge[18 + i] = static_cast<std::uint8_t>(20'000u >> (8 * i));
    huge[22 + i] = static_cast<std::uint8_t>(20'000u >> (8 * i));
  }
  const std::string hugePicture = folder.Write("huge.bmp", huge);
  const std::string empty = folder.Write("empty.png", {});
  const std::string text = folder.Write("text.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
  // 100 MB without being written: refused by its length.
  const fs::path big = folder.Path("big.png");
  std::ofstream(big).put('x');
  fs::resize_file(big, 100ull << 20);
  const std::string cases[] = {hugePicture,
                               empty,
                               text,
                               big.string(),
                               folder.Path("missing.png").string(),
                               folder.Path("").string()};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(dwSetStyle(L"logo", WideText(path).c_str()), -1);
    EXPECT_EQ(State().Brand.Logo(), kept);
  }
  EXPECT_TRUE(Noted(u"more than 2048 x 2048"));
  EXPECT_TRUE(Noted(u"larger than 8 MB"));
  EXPECT_TRUE(sim.errors.empty());

  // A wide picture of 2000 x 1000 is kept at the largest size it is drawn at.
  const std::string large =
      folder.Write("large.bmp", MakeBmp(2000, 1000, [](int x, int) { return x * 0x80u; }));
  ASSERT_EQ(dwSetStyle(L"logo", WideText(large).c_str()), 1);
  ASSERT_NE(State().Brand.Logo(), nullptr);
  EXPECT_EQ(State().Brand.Logo()->height, 24 * kLogoKeptScale);
  EXPECT_EQ(State().Brand.Logo()->width, 48 * kLogoKeptScale);
  EXPECT_EQ(Get<Control>("Logo").Width(), 48);
}

}  // namespace
}  // namespace dw::testing
