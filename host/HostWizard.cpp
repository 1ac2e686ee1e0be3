/*
 * Builds and runs the host's own wizard window: a page label, a Browse button and a Next button on
 * a top-level window whose procedure turns clicks into page changes, folder choices and the end of
 * the wizard. All state lives in the single HostWizard returned by Wizard(), which the
 * installation code and the automatic run share; the automatic run's timer is routed through the
 * same window procedure. CreateHostWindow must come first: it registers the class, creates the
 * controls, subclasses both buttons to log mouse presses and shows the first page. ShowHostWindow
 * and RunMessageLoop then drive it until WM_DESTROY posts the quit message. Ending goes through
 * EndWizard, which posts a private message so the window is destroyed only after the click that
 * ended it returns.
 */
#include "host/HostWizard.h"

#include <shlobj.h>

#include <string>

#include "host/AutoPilot.h"
#include "host/HostLog.h"
#include "host/HostStrings.h"
#include "host/Installation.h"
#include "host/StrictFloatingPoint.h"

namespace host {

namespace {

// Control IDs, carried in the low word of WM_COMMAND's wParam and matched in HostWindowProc.
constexpr int kNextId = 101;
constexpr int kBrowseId = 102;
// Posted by EndWizard and handled in HostWindowProc; the WM_APP range keeps it apart from system
// messages.
constexpr UINT kEndWizardMessage = WM_APP + 1;
// Indexed by wizard.page, so the page must stay below kPageCount wherever the name is read.
constexpr const wchar_t* kPageNames[kPageCount] = {L"Welcome", L"Select Destination",
                                                   L"Ready to Install", L"Installing", L"Finished"};
// The folder "chosen" in the directory dialog when nobody is there to choose.
constexpr const wchar_t* kScriptedFolder = L"C:\\Program Files\\Demo Browsed";

// Timer of the plain host's periodic repaint, set only with plainHost; HostWindowProc checks the
// automatic run's timer before this one.
constexpr UINT_PTR kClockTimerId = 0xC10C;
// The plain host's own colour, which the form never draws.
constexpr COLORREF kPlainColour = RGB(255, 0, 255);

// Created on the first call and kept for the life of the process; the class background,
// WM_CTLCOLORSTATIC and the owner-drawn buttons all return this one brush, so none of them may
// delete it.
HBRUSH PlainBrush() {
  static HBRUSH brush = CreateSolidBrush(kPlainColour);
  return brush;
}

// Previous procedures of the two buttons, saved when CreateHostWindow subclasses them; the
// subclass procedures forward every message to these.
WNDPROC originalNextProc = nullptr;
WNDPROC originalBrowseProc = nullptr;

// Any message other than WM_LBUTTONDOWN is named WM_LBUTTONUP, so callers pass only those two.
void LogButtonMessage(const char* button, UINT message, WPARAM wParam, LPARAM lParam) {
  const char* name = message == WM_LBUTTONDOWN ? "WM_LBUTTONDOWN" : "WM_LBUTTONUP";
  Log("%s: %s wParam=%llu lParam=%lld", button, name, static_cast<unsigned long long>(wParam),
      static_cast<long long>(lParam));
}

// The buttons keep their own behaviour; these only record what arrives.
LRESULT CALLBACK NextButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Presses and releases are counted apart, so a press that never gets its release shows in the
  // counters.
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
    LogButtonMessage("next-button", message, wParam, lParam);
    (message == WM_LBUTTONDOWN ? Wizard().nextPresses : Wizard().nextReleases)++;
  }
  // Forwarding keeps the button's own click handling, which is what sends the BN_CLICKED that
  // OnNext reacts to.
  return CallWindowProcW(originalNextProc, window, message, wParam, lParam);
}

LRESULT CALLBACK BrowseButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
    LogButtonMessage("browse-button", message, wParam, lParam);
  }
  return CallWindowProcW(originalBrowseProc, window, message, wParam, lParam);
}

// A plain dialog-based wizard makes a new window for each page, below its buttons.
void RecreatePageWindow(const std::wstring& text) {
  // The old label is destroyed before the new one is made, so wizard.pageLabel always names the
  // current page window; FindFormWindow tells it from the form by that handle.
  HostWizard& wizard = Wizard();
  if (wizard.pageLabel) DestroyWindow(wizard.pageLabel);
  wizard.pageLabel =
      CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 520, 300,
                      wizard.window, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Paints the new window at once instead of waiting for its queued WM_PAINT.
  UpdateWindow(wizard.pageLabel);
}

void ShowPage() {
  HostWizard& wizard = Wizard();
  // With page 1 the text reads "Page 2 of N: Select Destination", N being kPageCount.
  const std::wstring text = L"Page " + std::to_wstring(wizard.page + 1) + L" of " +
                            std::to_wstring(kPageCount) + L": " + kPageNames[wizard.page];
  // The plain host replaces the page window each time; otherwise the same label only gets new
  // text.
  if (wizard.options.plainHost) {
    RecreatePageWindow(text);
    // As a dialog does after a page change: the default button takes the focus.
    SetFocus(wizard.nextButton);
  } else {
    SetWindowTextW(wizard.pageLabel, text.c_str());
  }
  Log("host: page %d/%d %s", wizard.page + 1, kPageCount, ToUtf8(kPageNames[wizard.page]).c_str());
}

void EndWizard() {
  HostWizard& wizard = Wizard();
  // A second end, such as a Finish click after a confirmed close, does nothing, so the finish
  // choices are read and Func02 is called once only.
  if (wizard.ended) return;
  wizard.ended = true;
  // The user's finish choices, as a host reads them when its wizard ends.
  if (wizard.plugin.IsFinishOptionChecked) {
    for (std::size_t i = 0; i < wizard.options.finishOptions.size(); ++i) {
      const auto index = static_cast<std::int32_t>(i);
      Log("host: dwIsFinishOptionChecked %d = %d", index,
          wizard.plugin.IsFinishOptionChecked(index));
    }
  }
  // Asked only with --restart and only when the export exists.
  if (wizard.options.restart && wizard.plugin.IsRestartChosen) {
    Log("host: dwIsRestartChosen = %d", wizard.plugin.IsRestartChosen());
  }
  Log("host: the wizard ends; func02");
  // Called while the host window, and so the form inside it, still exists.
  wizard.plugin.Func02();
  // The window goes once the click that ended the wizard has been handled.
  PostMessageW(wizard.window, kEndWizardMessage, 0, 0);
}

void OnNext() {
  HostWizard& wizard = Wizard();
  // Every click is counted and logged, also those ignored just below.
  ++wizard.nextClicks;
  Log("host: Next clicked (%d)", wizard.nextClicks);
  // Clicks after the end or during the installation are ignored; with the worker thread the page
  // stays on Installing until kInstallationDoneMessage arrives.
  if (wizard.ended || wizard.installing) return;
  // On the last page Next acts as Finish.
  if (wizard.page == kPageCount - 1) {
    EndWizard();
    return;
  }
  ++wizard.page;
  ShowPage();
  if (wizard.page == kInstallingPage) {
    // The script reaches its installing step inside this click, as a setup wizard does.
    Log("host: func05");
    wizard.plugin.Func05();
    if (wizard.options.worker) {
      // Installs on a thread of its own; the page moves on when the thread is done.
      if (StartInstallationThread()) return;
      // Thread creation failed, so the installation runs on this thread instead.
      Log("host: no worker thread");
    }
    // RunInstallation pumps messages while it reports, so a Next click during it re-enters OnNext;
    // the installing flag it sets makes that click return early.
    RunInstallation();
    // The wizard can end while messages are pumped, for example by a confirmed close; the page is
    // then left as it is.
    if (wizard.ended) return;
    // The installing page is left straight for the last page.
    wizard.page = kPageCount - 1;
    ShowPage();
  }
}

// Returns an empty string when the dialog is cancelled or the chosen item has no file-system path;
// an item list the shell returned is freed in both the success and the failure case.
std::wstring AskForFolder(HWND owner) {
  BROWSEINFOW browse{};
  browse.hwndOwner = owner;
  browse.lpszTitle = L"Select the installation folder";
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  if (!chosen) return {};
  wchar_t path[MAX_PATH] = {};
  const bool ok = SHGetPathFromIDListW(chosen, path) != FALSE;
  CoTaskMemFree(chosen);
  return ok ? std::wstring(path) : std::wstring();
}

void OnBrowse() {
  HostWizard& wizard = Wizard();
  ++wizard.browseClicks;
  Log("host: Browse clicked (%d)", wizard.browseClicks);
  // Automatic and screen-reader runs never open the dialog, which nobody would close; they take
  // kScriptedFolder.
  const std::wstring folder = wizard.options.automatic || wizard.options.reader
                                  ? std::wstring(kScriptedFolder)
                                  : AskForFolder(wizard.window);
  // A cancelled dialog leaves the plug-in's folder unchanged.
  if (folder.empty()) return;
  // Func04 takes a narrow string, so the folder goes through ToAnsi, while the log gets it as
  // UTF-8.
  const std::string ansi = ToAnsi(folder);
  Log("host: func04 \"%s\"", ToUtf8(folder).c_str());
  wizard.plugin.Func04(ansi.c_str());
}

void OnClose() {
  HostWizard& wizard = Wizard();
  // In the automatic run a close is refused without asking, so neither the close nor a message box
  // can stop or hold up the run.
  if (wizard.options.automatic) {
    Log("host: close declined (automatic run)");
    return;
  }
  // Only Yes ends the wizard; No leaves the page and the installation as they were.
  if (MessageBoxW(wizard.window, L"Setup is not complete. Exit Setup?", L"Exit Setup",
                  MB_YESNO | MB_ICONQUESTION) == IDYES) {
    EndWizard();
  }
}

// Unloading while the wizard window, which the form's window sits in, still exists: no
// window or timer of the library may outlive its code.
void UnloadPlugin() {
  HostWizard& wizard = Wizard();
  Log("host: FreeLibrary");
  // After this the library's code is gone; the handle is cleared so nothing is called through it.
  FreeLibrary(wizard.plugin.module);
  wizard.plugin.module = nullptr;
  // Repaints the host window and its children at once, so painting that still depends on the
  // library happens within the wait below.
  InvalidateRect(wizard.window, nullptr, TRUE);
  UpdateWindow(wizard.window);
  PumpMessagesFor(1200);  // long enough for a timer of the library to come due
  Log("host: unloaded; the wizard window still works");
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The two IDs differ, so at most one handler runs per command.
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kNextId) OnNext();
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kBrowseId) OnBrowse();
      return 0;
    // Returning 0 keeps DefWindowProc from destroying the window; only EndWizard leads to
    // DestroyWindow.
    case WM_CLOSE:
      Log("host: WM_CLOSE wParam=%llu lParam=%lld", static_cast<unsigned long long>(wParam),
          static_cast<long long>(lParam));
      OnClose();
      return 0;
    // Logged, then passed on to DefWindowProc, so system menu commands keep working; SC_CLOSE
    // comes back here as WM_CLOSE.
    case WM_SYSCOMMAND:
      Log("host: WM_SYSCOMMAND wParam=%llu lParam=%lld", static_cast<unsigned long long>(wParam),
          static_cast<long long>(lParam));
      break;
    case WM_TIMER:
      // autoPilot is null when no automatic run exists, so its timer is checked only when there is
      // one.
      if (Wizard().autoPilot && AutoPilot::IsItsTimer(wParam)) {
        Wizard().autoPilot->Tick();
        return 0;
      }
      if (wParam == kClockTimerId) {
        // A host that repaints itself now and then, background and all.
        InvalidateRect(window, nullptr, TRUE);
        return 0;
      }
      break;
    // In the plain host, static controls draw their text and its background in the plain colour,
    // and the shared brush fills the rest.
    case WM_CTLCOLORSTATIC:
      if (Wizard().options.plainHost) {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, kPlainColour);
        SetBkColor(dc, kPlainColour);
        return reinterpret_cast<LRESULT>(PlainBrush());
      }
      break;
    // Buttons are owner-drawn only in the plain host; each is filled with the plain colour and
    // gets no text.
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      FillRect(item->hDC, &item->rcItem, PlainBrush());
      return TRUE;
    }
    // Posted by the worker thread after ReportFiles; handling it here makes the page change happen
    // on the GUI thread.
    case kInstallationDoneMessage: {
      HostWizard& wizard = Wizard();
      InstallationThreadDone();
      Log("host: the worker thread is done");
      if (wizard.ended) return 0;
      wizard.page = kPageCount - 1;
      ShowPage();
      return 0;
    }
    // Arrives after the click that called EndWizard has returned; with --unload the library is
    // freed while the window still exists, and only then is the window destroyed.
    case kEndWizardMessage:
      if (Wizard().options.unload) UnloadPlugin();
      Log("host: closing the wizard window");
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      Log("host: wizard window destroyed");
      // Cleared so no later code uses the destroyed handle; the quit message then ends
      // RunMessageLoop.
      Wizard().window = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// A function-local static, made on the first call and shared by every caller on every thread.
HostWizard& Wizard() {
  static HostWizard wizard;
  return wizard;
}

bool CreateHostWindow() {
  HostWizard& wizard = Wizard();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = HostWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // COLOR_BTNFACE + 1 is the Win32 way of giving a system colour as a class brush.
  windowClass.hbrBackground =
      wizard.options.plainHost ? PlainBrush() : reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"DuskhostWizard";
  // Registration fails if the class already exists, so the window can be created only once per
  // process.
  if (!RegisterClassExW(&windowClass)) return false;
  // The same frame as a single-border form: caption, system menu, minimise box.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                      (wizard.options.plainHost ? 0 : WS_CLIPCHILDREN);
  // The plain host's buttons are owner-drawn; otherwise Browse is a push button and Next the
  // default push button.
  const DWORD buttonLook = wizard.options.plainHost ? BS_OWNERDRAW : 0;
  wizard.window =
      CreateWindowExW(0, windowClass.lpszClassName, L"Duskhost Demo Setup", style, CW_USEDEFAULT,
                      CW_USEDEFAULT, 520, 400, nullptr, nullptr, instance, nullptr);
  if (!wizard.window) return false;
  wizard.pageLabel = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 16, 16, 400, 24,
                                     wizard.window, nullptr, instance, nullptr);
  wizard.browseButton = CreateWindowExW(
      0, L"BUTTON", L"Browse...", WS_CHILD | WS_VISIBLE | (buttonLook ? buttonLook : BS_PUSHBUTTON),
      300, 320, 90, 28, wizard.window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBrowseId)),
      instance, nullptr);
  wizard.nextButton = CreateWindowExW(
      0, L"BUTTON", L"Next >", WS_CHILD | WS_VISIBLE | (buttonLook ? buttonLook : BS_DEFPUSHBUTTON),
      400, 320, 90, 28, wizard.window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kNextId)),
      instance, nullptr);
  // A missing control fails the whole creation.
  if (!wizard.pageLabel || !wizard.browseButton || !wizard.nextButton) return false;
  // SetWindowLongPtrW returns the procedure it replaces, kept for forwarding.
  originalNextProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      wizard.nextButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NextButtonProc)));
  originalBrowseProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      wizard.browseButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BrowseButtonProc)));
  // The label gets the current page's text before the window is shown.
  ShowPage();
  if (wizard.options.plainHost) SetTimer(wizard.window, kClockTimerId, 500, nullptr);
  return true;
}

void ShowHostWindow() {
  HostWizard& wizard = Wizard();
  ShowWindow(wizard.window, SW_SHOW);
  UpdateWindow(wizard.window);
  // Focus goes to Next, as a dialog gives it to its default button.
  if (wizard.options.plainHost) SetFocus(wizard.nextButton);
  // Where the form's client area is on the screen, for a driver with real input.
  POINT origin{0, 0};
  // The client origin in screen coordinates; width and height come from GetClientRect, whose left
  // and top are zero.
  ClientToScreen(wizard.window, &origin);
  RECT client{};
  GetClientRect(wizard.window, &client);
  Log("geometry: host client on screen %ld %ld %ld %ld", origin.x, origin.y, client.right,
      client.bottom);
}

// Walks the children from the top of the z-order and returns the first that is none of the three
// host controls, taken as the form's window; null when there is none.
HWND FindFormWindow() {
  HostWizard& wizard = Wizard();
  for (HWND child = GetWindow(wizard.window, GW_CHILD); child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (child != wizard.nextButton && child != wizard.browseButton && child != wizard.pageLabel) {
      return child;
    }
  }
  return nullptr;
}

int RunMessageLoop() {
  MSG message;
  // GetMessageW returns 0 on WM_QUIT and -1 on error, and both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    // The plug-in's window and timer procedures ran inside it.
    CheckHostControlWords("a message");
  }
  // After WM_QUIT, wParam holds the code passed to PostQuitMessage, such as 0 from WM_DESTROY.
  return static_cast<int>(message.wParam);
}

}  // namespace host
