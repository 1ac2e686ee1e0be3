/*
 * Builds the window's frame. It adds a style book with the dark style, plus the slide timer
 * (disabled, 30 s interval) and a clock timer. Under the base layout it lays a picture area with
 * its slide animations, then a translucent overlay carrying the header strip, the bottom bar and
 * the five stage pages. The custom title bar, with logo, caption, close and minimise buttons, is
 * built last. Every event forwards to a TWizardForm method through a captured form pointer.
 */
#include "form/DarkStyle.h"
#include "form/Glyphs.h"
#include "form/LayoutBuilder.h"
#include "toolkit/FloatAnimation.h"
#include "toolkit/Image.h"
#include "toolkit/Style.h"
#include "toolkit/Timer.h"

namespace dw {

namespace {

constexpr std::uint32_t kTitleBarFill = 0xFF161616;
constexpr std::uint32_t kTransparent = 0x00000000;
constexpr std::uint32_t kOverlayFill = 0x64000000;  // black at 100/255 over the slides
// 854 − 1280 = −426: a slide panned 426 px left has its right edge at the 854-px window's right
// edge.
constexpr float kPanDistance = 854 - 1280;          // a 1280-px slide ends flush right

// Animations and timers are owned by the form and only named, parented and configured here; none
// is started.
TFloatAnimation* AddAnimation(TWizardForm& form, const char* name, Control* parent,
                              const char* property, float start, float stop, float seconds) {
  auto* animation = new TFloatAnimation(&form);
  animation->SetName(name);
  animation->SetParent(parent);
  animation->PropertyName = property;
  animation->StartValue = start;
  animation->StopValue = stop;
  animation->Duration = seconds;
  return animation;
}

TTimer* AddTimer(TWizardForm& form, const char* name) {
  auto* timer = new TTimer(&form);
  timer->SetName(name);
  return timer;
}

void BuildTitleBar(LayoutBuilder& build, Control* base) {
  TWizardForm* form = &build.Form();
  // The bar is 854 × 32, as wide as base; the picture area and overlay start below it at y 32.
  auto* bar =
      build.Rectangle("WindowBar", base, Align::MostTop, {0, 0, 854, 32}, {}, kTitleBarFill);
  // Under the system's palette: the caption's colours, for the bar and all on it.
  bar->SetSystemRole(SystemRole::Caption);
  bar->OnMouseDown = [form](Component* s, MouseButton b, float x, float y) {
    form->WindowBarMouseDown(s, b, x, y);
  };
  // The author's logo, at the title's leading end; hidden without one (see the brand).
  auto* logo = build.Add<TImage>("Logo", bar, Align::Left, {10, 4, 24, 24}, {10, 4, 0, 4});
  logo->SetHitTest(false);
  logo->SetVisible(false);
  build.Label("Label2", bar, Align::Client, {10, 0, 760, 32}, {10, 0, 0, 0}, TextLook::Caption,
              u"<AppName>");

  // The declared x values match the right-aligned order: 808 = 854 − 46 for close, and 770 = 808 −
  // 38 for minimise.
  auto* close =
      build.Rectangle("Rectangle3", bar, Align::Right, {808, 0, 46, 32}, {}, kTransparent);
  close->OnClick = [form](Component* s) { form->Rectangle3Click(s); };
  // Escape and Alt+F4 ask the host to close, as the close button does; the host decides.
  form->OnCancelKey = [form](Component* s) { form->Rectangle3Click(s); };
  close->OnMouseDown = [form](Component* s, MouseButton b, float x, float y) {
    form->Rectangle3MouseDown(s, b, x, y);
  };
  close->OnMouseMove = [form](Component* s, float x, float y) {
    form->Rectangle3MouseMove(s, x, y);
  };
  close->OnMouseEnter = [form](Component* s) { form->Rectangle3MouseEnter(s); };
  close->OnMouseLeave = [form](Component* s) { form->Rectangle3MouseLeave(s); };
  // The glyph takes no hits, so clicks and hover reach the rectangle under it.
  auto* closeGlyph = build.Add<TImage>("Image1", close, Align::Center, {11, 4, 24, 24});
  closeGlyph->SetHitTest(false);
  closeGlyph->SetBitmap(MakeCloseGlyph());

  auto* minimise =
      build.Rectangle("Rectangle4", bar, Align::Right, {770, 0, 38, 32}, {}, kTransparent);
  minimise->OnClick = [form](Component* s) { form->Rectangle4Click(s); };
  minimise->OnMouseDown = [form](Component* s, MouseButton b, float x, float y) {
    form->Rectangle4MouseDown(s, b, x, y);
  };
  minimise->OnMouseMove = [form](Component* s, float x, float y) {
    form->Rectangle4MouseMove(s, x, y);
  };
  minimise->OnMouseEnter = [form](Component* s) { form->Rectangle4MouseEnter(s); };
  minimise->OnMouseLeave = [form](Component* s) { form->Rectangle4MouseLeave(s); };
  auto* minimiseGlyph = build.Add<TImage>("Image2", minimise, Align::Center, {11, 8, 16, 16});
  minimiseGlyph->SetHitTest(false);
  minimiseGlyph->SetBitmap(MakeMinimiseGlyph());
}

// The page area: one page per stage, in stage order.
void BuildPages(LayoutBuilder& build, Control* opague) {
  TWizardForm* form = &build.Form();
  // Pages sit at x 32 with 32-px side margins: 32 + 790 + 32 = 854.
  auto* pages = build.Add<TTabControl>("TabControl3", opague, Align::Client, {32, 64, 790, 368},
                                       {32, 0, 32, 0});
  // Tab indexes 0 to 4 follow the stage order: Welcome, Information, Configuration, Installation,
  // Finalisation.
  BuildWelcomePage(build, build.Page("TabItem9", pages, 790, 368));
  BuildInformationPage(build, build.Page("TabItem5", pages, 790, 368));
  BuildConfigurationPage(build, build.Page("TabItem6", pages, 790, 368));
  BuildInstallationPage(build, build.Page("TabItem10", pages, 790, 368));
  BuildFinalisationPage(build, build.Page("TabItem11", pages, 790, 368));
  pages->SetTabPosition(TabPosition::Top);
  // Opens on the Welcome page.
  pages->SetTabIndex(0);
  pages->OnChange = [form](Component* s) { form->TabControl3Change(s); };
}

}  // namespace

void BuildFrame(LayoutBuilder& build) {
  TWizardForm& form = build.Form();

  auto* styleBook = new TStyleBook(&form);
  styleBook->SetName("StyleBook1");
  styleBook->style = MakeDarkStyle();
  form.StyleBook = styleBook;

  TTimer* slideTimer = AddTimer(form, "Timer1");
  slideTimer->SetEnabled(false);
  // The slide timer is created disabled, with an interval of 30000 ms.
  slideTimer->SetInterval(30000);
  slideTimer->OnTimer = [f = &form](Component* s) { f->Timer1Timer(s); };

  // Base spans 854 × 512: the 32-px title bar plus the 480-px picture area.
  auto* base = build.Add<TLayout>("Base", &form, Align::Client, {0, 0, 854, 512});

  TTimer* clockTimer = AddTimer(form, "Timer2");
  // The clock timer keeps the timer's default enabled state and interval.
  clockTimer->OnTimer = [f = &form](Component* s) { f->Timer2Timer(s); };

  // The picture area: slides become its children and may reach beyond it.
  auto* background = build.Add<TLayout>("Background", base, Align::Client, {0, 32, 854, 480});
  // No pictures behind the text under the system's palette.
  background->SetSystemRole(SystemRole::Picture);
  // Slide2 and Slide1 pan Position.X from 0 to kPanDistance over 32 seconds; SlideFade takes
  // Opacity from 0 to 1 over 2 seconds.
  AddAnimation(form, "Slide2", background, "Position.X", 0, kPanDistance, 32);
  AddAnimation(form, "Slide1", background, "Position.X", 0, kPanDistance, 32);
  AddAnimation(form, "SlideFade", background, "Opacity", 0, 1, 2);

  // Covers the same box as the picture area; its black at 100/255 dims the slides under the stage
  // text.
  auto* opague =
      build.Rectangle("Opague", base, Align::Client, {0, 32, 854, 480}, {}, kOverlayFill);
  BuildHeaderStrip(build, opague);
  BuildBottomBar(build, opague);
  BuildPages(build, opague);

  // The title bar is added after the overlay and all its contents.
  BuildTitleBar(build, base);
}

}  // namespace dw
