#include "nsis/HostPages.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <array>

#include "nsis/EntryPoints.h"
#include "nsis/ProgressMirror.h"
#include "platform/win32/EntryBarrier.h"
#include "platform/win32/WinInclude.h"

namespace dw::nsis {

namespace {

// NSIS's message to its installing page when the sections have run.
constexpr UINT kInstallDone = WM_USER + 0x4;

enum class Kind { DirectoryEdit, NextButton, Page, ProgressBar, StatusText, DetailList };

// A window followed by replacing its window procedure: NSIS sends these messages anyway, so
// following them costs nothing while nothing happens (no timer, no polling).
struct Watch {
  HWND window = nullptr;
  WNDPROC original = nullptr;
  Kind kind = Kind::Page;
};

std::array<Watch, 8> watches;
ExecFlags* install_flags = nullptr;
HWND detail_list = nullptr;

Watch* Find(HWND window) {
  for (Watch& watch : watches) {
    if (watch.window == window) return &watch;
  }
  return nullptr;
}

HWND ToHwnd(WindowHandle handle) {
  return reinterpret_cast<HWND>(handle);
}

std::u16string TextOf(const wchar_t* text) {
  std::u16string copy;
  for (const wchar_t* p = text; p != nullptr && *p != L'\0'; ++p) copy.push_back(*p);
  return copy;
}

void Release(Watch& watch) {
  if (watch.window != nullptr && IsWindow(watch.window)) {
    SetWindowLongPtrW(watch.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watch.original));
  }
  if (watch.window == detail_list) detail_list = nullptr;
  watch = Watch();
}

void InstallationEnded(HWND page, bool failed) {
  if (failed) {
    // After a failed installation NSIS leaves only its Cancel button to end the wizard.
    HWND wizard = GetParent(page);
    if (HWND cancel = GetDlgItem(wizard, kCancelButtonId)) {
      SetHostNextButton(reinterpret_cast<WindowHandle>(cancel));
    }
  }
  // NSIS's reboot flag, set by the sections (SetRebootFlag true): the success page offers
  // the restart.
  if (install_flags != nullptr && install_flags->exec_reboot != 0) SetRestartNeeded(true);
  ShowOutcome(!failed);
}

// What the watched window was told, after it has been handled.
void Follow(Kind kind, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (kind) {
    case Kind::DirectoryEdit:
      if (message == WM_SETTEXT) SetDirectory(TextOf(reinterpret_cast<const wchar_t*>(lParam)));
      break;
    case Kind::NextButton:
      // EnableWindow sends it only when the state changes.
      if (message == WM_ENABLE) HostNextChanged();
      break;
    case Kind::ProgressBar:
      if (message == PBM_SETPOS) {
        InstallProgress().Position(static_cast<std::int32_t>(wParam));
      } else if (message == PBM_SETRANGE) {
        InstallProgress().Range(LOWORD(lParam), HIWORD(lParam));
      } else if (message == PBM_SETRANGE32) {
        InstallProgress().Range(static_cast<std::int32_t>(wParam),
                                static_cast<std::int32_t>(lParam));
      }
      break;
    case Kind::StatusText:
      if (message == WM_SETTEXT) {
        InstallProgress().StatusText(TextOf(reinterpret_cast<const wchar_t*>(lParam)));
      }
      break;
    case Kind::DetailList:
      if ((message == LVM_INSERTITEMW || message == LVM_SETITEMTEXTW) && lParam != 0) {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (item->pszText != nullptr && item->pszText != LPSTR_TEXTCALLBACKW) {
          InstallProgress().DetailLine(TextOf(item->pszText));
        }
      }
      break;
    case Kind::Page:
      break;
  }
}

LRESULT CALLBACK WatchedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Watch* watch = Find(window);
  if (watch == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  const WNDPROC original = watch->original;
  const Kind kind = watch->kind;
  if (message == WM_NCDESTROY) {
    Release(*watch);
    return CallWindowProcW(original, window, message, wParam, lParam);
  }
  // Read before NSIS handles the message: it may move on to another page meanwhile.
  const bool installEnded = kind == Kind::Page && message == kInstallDone;
  const bool failed = install_flags != nullptr && install_flags->abort != 0;
  // NSIS's own procedure runs with NSIS's floating-point environment, what follows with ours.
  const LRESULT result = CallWindowProcW(original, window, message, wParam, lParam);
  dw::win32::Guarded("an installer window", 0, [&] {
    if (installEnded) {
      InstallationEnded(window, failed);
    } else if (kind == Kind::Page && message == WM_DESTROY) {
      // NSIS takes its installing page away: the installer ends or shows a page of the
      // author's after the form's, which must not stay hidden behind it.
      CloseForm();
    } else {
      Follow(kind, message, wParam, lParam);
    }
    return 0;
  });
  return result;
}

void WatchWindow(HWND window, Kind kind) {
  if (window == nullptr || Find(window) != nullptr) return;
  for (Watch& watch : watches) {
    if (watch.window != nullptr) continue;
    const LONG_PTR original =
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchedProc));
    if (original == 0) return;
    watch.window = window;
    watch.original = reinterpret_cast<WNDPROC>(original);
    watch.kind = kind;
    if (kind == Kind::DetailList) detail_list = window;
    return;
  }
}

}  // namespace

WindowHandle InnerPage(WindowHandle wizard) {
  return reinterpret_cast<WindowHandle>(FindWindowExW(ToHwnd(wizard), nullptr, L"#32770", nullptr));
}

WindowHandle DialogItem(WindowHandle dialog, int id) {
  if (dialog == 0) return 0;
  return reinterpret_cast<WindowHandle>(GetDlgItem(ToHwnd(dialog), id));
}

void* ThisModule() {
  return win32::ThisModule();
}

void WatchDirectoryPage(WindowHandle page) {
  WatchWindow(GetDlgItem(ToHwnd(page), kDirectoryEditId), Kind::DirectoryEdit);
}

void WatchNextButton(WindowHandle button) {
  WatchWindow(ToHwnd(button), Kind::NextButton);
}

void WatchInstallPage(WindowHandle page, ExecFlags* flags) {
  install_flags = flags;
  InstallProgress().Reset();
  HWND dialog = ToHwnd(page);
  WatchWindow(dialog, Kind::Page);
  WatchWindow(GetDlgItem(dialog, kProgressBarId), Kind::ProgressBar);
  WatchWindow(GetDlgItem(dialog, kStatusTextId), Kind::StatusText);
  WatchWindow(GetDlgItem(dialog, kDetailListId), Kind::DetailList);
}

void StopWatching() {
  for (Watch& watch : watches) {
    if (watch.window != nullptr) Release(watch);
  }
}

void LogLine(const std::u16string& line) {
  const std::wstring text(line.begin(), line.end());
  OutputDebugStringW(text.c_str());
  if (detail_list == nullptr) return;
  LVITEMW item = {};
  item.mask = LVIF_TEXT;
  item.iItem = static_cast<int>(SendMessageW(detail_list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(detail_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

}  // namespace dw::nsis
