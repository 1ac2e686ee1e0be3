// The real library (dist/<arch>/duskwizard.dll) under the user's display settings, run
// under Wine: high contrast and its colours (which Wine does not implement: the test stands
// in for Windows by answering the library's own imported SystemParametersInfoW and
// GetSysColor, and sends the change messages Windows sends), and "show animations" off
// (which Wine does implement, for the whole session: always turned on again).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "include/duskwizard.h"
#include "platform/win32/WinInclude.h"
#include "tests/win32/RealLibrary.h"

namespace dw {
namespace {

using library_tests::HostText;
using library_tests::LibraryPath;
using library_tests::Pump;

// ---- the stand-in for Windows' high-contrast setting ----

bool g_high_contrast = false;
std::map<int, COLORREF> g_colours;

BOOL WINAPI FakeSystemParametersInfoW(UINT action, UINT param, PVOID value, UINT winIni) {
  if (action == SPI_GETHIGHCONTRAST && value != nullptr) {
    auto* contrast = static_cast<HIGHCONTRASTW*>(value);
    contrast->dwFlags = g_high_contrast ? HCF_HIGHCONTRASTON | HCF_AVAILABLE : HCF_AVAILABLE;
    contrast->lpszDefaultScheme = nullptr;
    return TRUE;
  }
  return SystemParametersInfoW(action, param, value, winIni);
}

DWORD WINAPI FakeGetSysColor(int index) {
  if (g_high_contrast) {
    if (auto found = g_colours.find(index); found != g_colours.end()) return found->second;
  }
  return GetSysColor(index);
}

HBRUSH WINAPI FakeGetSysColorBrush(int index) {
  static std::map<COLORREF, HBRUSH> brushes;
  const COLORREF colour = FakeGetSysColor(index);
  HBRUSH& brush = brushes[colour];
  if (!brush) brush = CreateSolidBrush(colour);
  return brush;
}

// Points the module's imported USER32 functions of these names at the stand-ins; returns
// how many it changed.
int PatchImports(HMODULE module, const std::map<std::string, void*>& replacements) {
  auto* base = reinterpret_cast<BYTE*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (directory.VirtualAddress == 0) return 0;
  int patched = 0;
  for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       import->Name != 0; ++import) {
    if (_stricmp(reinterpret_cast<const char*>(base + import->Name), "user32.dll") != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
    auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      auto found = replacements.find(reinterpret_cast<const char*>(byName->Name));
      if (found == replacements.end()) continue;
      DWORD old = 0;
      VirtualProtect(&addresses->u1.Function, sizeof(void*), PAGE_READWRITE, &old);
      addresses->u1.Function = reinterpret_cast<ULONG_PTR>(found->second);
      VirtualProtect(&addresses->u1.Function, sizeof(void*), old, &old);
      ++patched;
    }
  }
  return patched;
}

BOOL CALLBACK TellOneWindow(HWND window, LPARAM lParam) {
  const auto* what = reinterpret_cast<const std::pair<UINT, WPARAM>*>(lParam);
  SendMessageW(window, what->first, what->second, 0);
  return TRUE;
}

// Windows tells every top-level window; the library listens on its own hidden one.
void TellTopLevelWindows(UINT message, WPARAM wParam) {
  std::pair<UINT, WPARAM> what(message, wParam);
  EnumThreadWindows(GetCurrentThreadId(), TellOneWindow, reinterpret_cast<LPARAM>(&what));
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// What the form's window shows, as 0x00RRGGBB, row by row.
std::vector<std::uint32_t> Capture(HWND form, int& width, int& height) {
  RECT client{};
  GetClientRect(form, &client);
  width = client.right;
  height = client.bottom;
  HDC screen = GetDC(form);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                    static_cast<const std::uint32_t*>(bits) + width * height);
  for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(form, screen);
  return pixels;
}

// A 1280 x 480 picture of vertical stripes, as a BMP file.
std::vector<std::uint8_t> StripedBmp(std::uint32_t rgb) {
  const int width = 1280, height = 480;
  std::vector<std::uint8_t> file(54 + width * height * 3);
  auto put32 = [&file](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<std::uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  file[26] = 1;
  file[28] = 24;
  put32(34, width * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t colour = (x / 8) % 2 ? rgb : 0x202020;
      std::uint8_t* pixel = &file[54 + (y * width + x) * 3];
      pixel[0] = static_cast<std::uint8_t>(colour);
      pixel[1] = static_cast<std::uint8_t>(colour >> 8);
      pixel[2] = static_cast<std::uint8_t>(colour >> 16);
    }
  }
  return file;
}

// What the form showed 60 ms after a press: taken by a thread timer, which any message loop
// of the thread runs, also the one the press's page slide runs nested in.
HWND g_form = nullptr;
std::vector<std::uint32_t> g_at60;

void CALLBACK CaptureAt60(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  int width = 0, height = 0;
  g_at60 = Capture(g_form, width, height);
}

// Turns "show animations" back on whatever happens: the setting is the whole session's.
struct AnimationsRestored {
  ~AnimationsRestored() {
    SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<PVOID>(TRUE), 0);
  }
};

void SetAnimations(bool on) {
  SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0,
                        reinterpret_cast<PVOID>(static_cast<INT_PTR>(on ? TRUE : FALSE)), 0);
}

class Win32SystemSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GetFileAttributesW(LibraryPath().c_str()) == INVALID_FILE_ATTRIBUTES) {
      GTEST_SKIP() << "the library is not built (set DUSKWIZARD_DLL)";
    }
    module_ = LoadLibraryW(LibraryPath().c_str());
    ASSERT_NE(module_, nullptr);
    ASSERT_GE(PatchImports(
                  module_,
                  {{"SystemParametersInfoW", reinterpret_cast<void*>(&FakeSystemParametersInfoW)},
                   {"GetSysColor", reinterpret_cast<void*>(&FakeGetSysColor)},
                   {"GetSysColorBrush", reinterpret_cast<void*>(&FakeGetSysColorBrush)}}),
              2);
    g_high_contrast = false;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"SettingsTestHost";
    RegisterClassW(&windowClass);
    wizard_ = CreateWindowExW(0, L"SettingsTestHost", L"Setup", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                              0, 600, 400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    next_ = CreateWindowExW(0, L"BUTTON", L"Next", WS_CHILD | WS_VISIBLE, 400, 300, 80, 24, wizard_,
                            nullptr, nullptr, nullptr);
    browse_ = CreateWindowExW(0, L"BUTTON", L"Browse", WS_CHILD | WS_VISIBLE, 300, 300, 80, 24,
                              wizard_, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    if (!module_) return;
    Call<decltype(&func02)>("func02")();
    FreeLibrary(module_);
    DestroyWindow(wizard_);
    g_high_contrast = false;
  }
  template <class F>
  F Call(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }
  void Show(bool withSlides) {
    Call<decltype(&func01)>("func01")(wizard_, next_, browse_);
    const HostText name(u"Nightfall");
    const HostText space(u"100");
    Call<decltype(&func08)>("func08")(name.get(), space.get());
    if (withSlides) {
      for (std::uint32_t rgb : {0xFF2020u, 0x20FF20u, 0x2020FFu}) {
        std::vector<std::uint8_t> picture = StripedBmp(rgb);
        Call<decltype(&func12)>("func12")(picture.data(), static_cast<int>(picture.size()));
      }
    }
    Call<decltype(&func03)>("func03")();
    Pump(600);
  }
  HWND Form() const {
    for (HWND child = GetWindow(wizard_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t name[64] = {};
      GetClassNameW(child, name, 64);
      if (std::wcsncmp(name, L"DuskwizardForm", 14) == 0) return child;
    }
    return nullptr;
  }
  std::uint32_t Pixel(int x, int y) {
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = Capture(Form(), width, height);
    const int scale = width / 854 > 0 ? width / 854 : 1;
    return pixels[static_cast<std::size_t>(y * scale) * width + x * scale];
  }
  std::vector<std::uint32_t> Screen() {
    int width = 0, height = 0;
    return Capture(Form(), width, height);
  }
  // Presses the form's Next button as the mouse does.
  void PressNext() {
    RECT client{};
    GetClientRect(Form(), &client);
    const int x = 772 * client.right / 854, y = 488 * client.bottom / 512;
    // Wine tells hovering from the real pointer: it goes there too.
    POINT screen{x, y};
    ClientToScreen(Form(), &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageW(Form(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    PostMessageW(Form(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(Form(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  HMODULE module_ = nullptr;
  HWND wizard_ = nullptr, next_ = nullptr, browse_ = nullptr;
};

std::uint32_t Rgb(COLORREF colour) {
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

TEST_F(Win32SystemSettingsTest, HighContrastDrawsInTheSystemsColoursAndFollowsChanges) {
  Show(true);
  ASSERT_NE(Form(), nullptr);
  const std::uint32_t darkTitle = Pixel(600, 16);
  EXPECT_EQ(darkTitle, 0x161616u);
  struct Theme {
    const char* name;
    COLORREF window, text, caption, captionText, highlight;
  } themes[] = {{"White", RGB(255, 255, 255), RGB(0, 0, 0), RGB(55, 0, 110), RGB(255, 255, 255),
                 RGB(55, 0, 110)},
                {"Black", RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 200), RGB(255, 255, 0),
                 RGB(26, 235, 255)}};
  for (const Theme& theme : themes) {
    SCOPED_TRACE(theme.name);
    g_high_contrast = true;
    g_colours = {{COLOR_WINDOW, theme.window},          {COLOR_WINDOWTEXT, theme.text},
                 {COLOR_BTNFACE, theme.window},         {COLOR_BTNTEXT, theme.text},
                 {COLOR_HIGHLIGHT, theme.highlight},    {COLOR_HIGHLIGHTTEXT, theme.window},
                 {COLOR_GRAYTEXT, RGB(96, 160, 96)},    {COLOR_ACTIVECAPTION, theme.caption},
                 {COLOR_CAPTIONTEXT, theme.captionText}};
    TellTopLevelWindows(WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST);
    TellTopLevelWindows(WM_SYSCOLORCHANGE, 0);
    Pump(300);
    EXPECT_EQ(Pixel(600, 16), Rgb(theme.caption));
    EXPECT_EQ(Pixel(10, 60), Rgb(theme.window));
    EXPECT_EQ(Pixel(700, 420), Rgb(theme.window));
    EXPECT_EQ(Pixel(400, 490), Rgb(theme.window));
    EXPECT_EQ(Pixel(33, 33), Rgb(theme.highlight));  // the current stage
    // The slides go on behind: nothing of them shows, now or later.
    const std::vector<std::uint32_t> now = Screen();
    Pump(1500);
    EXPECT_TRUE(Screen() == now);
  }
  g_high_contrast = false;
  TellTopLevelWindows(WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST);
  Pump(300);
  EXPECT_EQ(Pixel(600, 16), darkTitle);
}

TEST_F(Win32SystemSettingsTest, WithoutAnimationsThePageIsThereAt60MsAndSlidesStandStill) {
  AnimationsRestored restore;
  SetAnimations(false);
  BOOL animations = TRUE;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0));
  ASSERT_FALSE(animations);
  Show(true);
  ASSERT_NE(Form(), nullptr);
  // Slides stand still over 2.5 s.
  const std::vector<std::uint32_t> before = Screen();
  Pump(2500);
  EXPECT_TRUE(Screen() == before) << "the slides moved";
#if defined(__i386__)
  // The 32-bit build runs only in the emulated machine here, several times slower than a
  // real one: a frame there takes longer than 60 ms, so the moment proves nothing.
  GTEST_SKIP() << "the 60 ms checks need a machine of real speed (run under wine64)";
#endif
  // 60 ms after Next the new page and the header are where they end.
  g_form = Form();
  g_at60.clear();
  PressNext();
  SetTimer(nullptr, 0, 60, CaptureAt60);
  Pump(700);
  ASSERT_FALSE(g_at60.empty());
  EXPECT_TRUE(Screen() == g_at60) << "still moving 60 ms after Next";
  EXPECT_FALSE(g_at60 == before) << "Next did nothing";

  // With animations on, the same press is still moving at 60 ms.
  SetAnimations(true);
  g_at60.clear();
  PressNext();
  SetTimer(nullptr, 0, 60, CaptureAt60);
  Pump(700);
  ASSERT_FALSE(g_at60.empty());
  EXPECT_FALSE(Screen() == g_at60);
}

}  // namespace
}  // namespace dw
