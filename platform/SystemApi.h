// The user32/kernel32 calls the plug-in makes, behind one interface so that the
// same code runs against real Windows and against the simulated platform in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace dw {

// A window handle as Windows hands it to us; 0 is "no window".
using WindowHandle = std::uintptr_t;

// The Windows constants we use, with their Windows values.
namespace win {
constexpr int kGwlStyle = -16;
constexpr std::uint32_t kWsBorder = 0x00800000u;
constexpr std::uint32_t kWsCaption = 0x00C00000u;
constexpr std::uint32_t kWsChild = 0x40000000u;
constexpr std::uint32_t kWsVisible = 0x10000000u;
constexpr int kSmCxScreen = 0;
constexpr int kSmCyScreen = 1;
constexpr unsigned kGwOwner = 4;
constexpr int kSwHide = 0;
constexpr int kSwShow = 5;
constexpr unsigned kWmClose = 0x0010;
constexpr unsigned kWmSysCommand = 0x0112;
constexpr unsigned kWmLButtonDown = 0x0201;
constexpr unsigned kWmLButtonUp = 0x0202;
constexpr std::uintptr_t kScMove = 61456;
constexpr std::uintptr_t kScMinimize = 61472;
constexpr std::uintptr_t kHtCaption = 2;
// GetSysColor's indices of the colours a high-contrast theme sets.
constexpr int kColorActiveCaption = 2;
constexpr int kColorWindow = 5;
constexpr int kColorWindowText = 8;
constexpr int kColorCaptionText = 9;
constexpr int kColorHighlight = 13;
constexpr int kColorHighlightText = 14;
constexpr int kColorBtnFace = 15;
constexpr int kColorGrayText = 17;
constexpr int kColorBtnText = 18;
}  // namespace win

class SystemApi {
 public:
  virtual ~SystemApi() = default;

  // user32
  virtual std::int32_t GetWindowLongW(WindowHandle window, int index) = 0;
  virtual int GetSystemMetrics(int index) = 0;
  virtual bool MoveWindow(WindowHandle window, int x, int y, int width, int height,
                          bool repaint) = 0;
  virtual WindowHandle SetParent(WindowHandle child, WindowHandle newParent) = 0;
  virtual WindowHandle GetWindow(WindowHandle window, unsigned command) = 0;
  virtual bool ShowWindow(WindowHandle window, int command) = 0;
  virtual bool ShowWindowAsync(WindowHandle window, int command) = 0;
  virtual std::intptr_t SendMessageW(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) = 0;
  virtual bool ReleaseCapture() = 0;
  virtual WindowHandle GetForegroundWindow() = 0;
  virtual bool SetForegroundWindow(WindowHandle window) = 0;
  virtual bool IsWindow(WindowHandle window) = 0;
  // False for a disabled window and for one that is not a window.
  virtual bool IsWindowEnabled(WindowHandle window) = 0;
  // True when the calling thread is the one that made the window (GetWindowThreadProcessId).
  virtual bool IsWindowOfCallingThread(WindowHandle window) = 0;
  // Handles the messages that other threads have sent to this thread's windows and that
  // wait for it, and nothing else (PeekMessageW with PM_QS_SENDMESSAGE, nothing removed):
  // a sender blocked on this thread gets its answer between two steps of a long loop.
  virtual void LetSentMessagesIn() = 0;
  // Keeps `window`, a child of `parent`, drawn above the parent's other children and
  // keeps their painting and the parent's own off it, also for children the parent creates
  // later, until the library unloads. Does nothing unless `window` is a child of `parent`.
  // On Windows: WS_CLIPCHILDREN on the parent, WS_CLIPSIBLINGS on its other children, and
  // `window` at the top of their z-order.
  virtual void KeepAboveSiblings(WindowHandle window, WindowHandle parent) = 0;

  // The user's display settings. SystemParametersInfoW(SPI_GETHIGHCONTRAST): whether
  // the HCF_HIGHCONTRASTON flag is set.
  virtual bool GetHighContrast() = 0;
  // GetSysColor: a COLORREF, 0x00BBGGRR.
  virtual std::uint32_t GetSysColor(int index) = 0;
  // SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION): false when the user turned
  // "show animations" off.
  virtual bool GetClientAreaAnimation() = 0;
  // Called on the GUI thread when Windows tells top-level windows that the settings or the
  // system colours changed (WM_SETTINGCHANGE, WM_SYSCOLORCHANGE); empty: nobody listens.
  virtual void SetSettingsChangeHandler(std::function<void()> handler) = 0;

  // kernel32
  virtual std::uint32_t GetTickCount() = 0;
  // The three outputs as GetDiskFreeSpaceExW names them; false when the call fails.
  virtual bool GetDiskFreeSpaceExW(const std::u16string& directory,
                                   std::uint64_t* freeBytesAvailableToCaller,
                                   std::uint64_t* totalNumberOfBytes,
                                   std::uint64_t* totalNumberOfFreeBytes) = 0;
  virtual unsigned GetACP() = 0;
  // The LANGID of the user's interface language.
  virtual std::uint16_t GetUserDefaultUILanguage() = 0;
  // MultiByteToWideChar: bytes invalid in the code page become U+FFFD, never an error.
  virtual std::u16string AnsiToUtf16(const std::string& bytes, unsigned codePage) = 0;
  // OutputDebugStringW: a note for a debugger, never seen by the host's user.
  virtual void DebugOutput(const std::u16string& text) = 0;

  // The one way an error leaves the plug-in: on Windows a structured exception with
  // kErrorExceptionCode carrying the message (and OutputDebugStringW); simulated: recorded.
  virtual void ReportError(const std::u16string& message) = 0;
};

}  // namespace dw
