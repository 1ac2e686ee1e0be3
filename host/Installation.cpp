/*
 * Runs the installation stage the wizard reaches on its Installing page, either on the GUI thread
 * while pumping messages or on a worker thread. Both paths set wizard.installing, call ReadChoices
 * and then ReportFiles, which reports progress through Func06 file by file and ends with Func07;
 * they differ in how they wait between files. The worker path first calls the plug-in's exports
 * from its own thread and posts kInstallationDoneMessage at the end, so InstallationThreadDone
 * clears the flag on the GUI thread. PumpMessagesFor also serves elsewhere to let the form run for
 * a fixed time.
 */
#include "host/Installation.h"

#include <windows.h>

#include <string>
#include <vector>

#include "host/HostLog.h"
#include "host/HostStrings.h"
#include "host/HostWizard.h"
#include "host/SamplePictures.h"
#include "host/Script.h"
#include "host/StrictFloatingPoint.h"

namespace host {

// Returns false when WM_QUIT arrives and true once the deadline has passed.
bool PumpMessagesFor(int milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  for (;;) {
    MSG message;
    // The deadline is checked after every message: while the form animates, the queue
    // may never be empty.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // Posted again so the outer message loop also sees the quit and ends.
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
      CheckHostControlWords("a message");
      if (GetTickCount64() >= deadline) return true;
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return true;
    // Sleeps until new input arrives or the time is up instead of spinning; with nothing queued, a
    // 1200 ms call waits the whole 1200 ms here.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
  }
}

namespace {

constexpr int kFiles = 40;

// GetTempPathW gives the folder with its trailing backslash, so the name is appended directly.
std::wstring TempPictureFile(const std::wstring& name, const std::vector<std::uint8_t>& bytes) {
  wchar_t folder[MAX_PATH] = {};
  const DWORD length = GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder, length) + name;
  WriteFileBytes(path, bytes);
  return path;
}

// A worker thread calls every export but func02 once before it reports progress, while the
// form animates on the GUI thread; each call must have the effect it has there.
void CallEveryExportFromWorker(HostWizard& wizard) {
  HostStrings strings;
  Log("worker: calling every export but func02 from thread %lu", GetCurrentThreadId());
  wizard.plugin.Func01(wizard.window, wizard.nextButton, wizard.browseButton);
  wizard.plugin.Func08(strings.Make(L"Duskhost Demo"), strings.Make(L"250"));
  wizard.plugin.Func14(strings.Make(L"Worker Thread"));
  wizard.plugin.Func15(strings.Make(L"Worker Thread"));
  wizard.plugin.Func09(strings.Make(L"Worker Item"), 7, 0, 0);
  Log("worker: func10 \"Worker Item\" = %d", wizard.plugin.Func10(strings.Make(L"Worker Item")));
  Log("worker: func11 desktop = %d", wizard.plugin.Func11(1));
  wizard.plugin.Func04("C:\\Program Files\\Demo");
  const std::vector<std::uint8_t> picture = MakeGradientBmp(64, 36, 1);
  wizard.plugin.Func12(picture.data(), static_cast<std::int32_t>(picture.size()));
  const std::wstring file = TempPictureFile(L"worker.bmp", picture);
  wizard.plugin.Func13(strings.Make(file));
  wizard.plugin.Func03();
  wizard.plugin.Func05();
  // The author's words from here too: a known key set, an unknown one refused.
  Log("worker: dwSetText \"stage.installation\" = %d",
      wizard.plugin.SetText(L"stage.installation", L"Installing from a worker"));
  Log("worker: dwSetText \"no.such.key\" = %d", wizard.plugin.SetText(L"no.such.key", L"x"));
  Log("worker: every export returned");
}

// Reports the files one by one; `pause` waits between two of them.
void ReportFiles(HostWizard& wizard, bool (*pause)(int milliseconds)) {
  // The pause between two files is installMs / 40, rounded down: 2000 ms gives 50 ms, anything
  // below 40 gives 0.
  const int each = wizard.options.installMs / kFiles;
  Log("host: installation starts (%d files)", kFiles);
  // Runs from 0 to kFiles inclusive, so there are 41 reports, "0 of 40" up to "40 of 40".
  for (int file = 0; file <= kFiles; ++file) {
    const std::string line1 =
        "Extracting files... (" + std::to_string(file) + " of " + std::to_string(kFiles) + ")";
    const std::string line2 = "C:\\Program Files\\Demo\\data\\file" + std::to_string(file) + ".pak";
    // With --bad-input only the first report passes null lines.
    if (wizard.options.badInput && file == 0) {
      Log("host: func06 with null status lines");
      wizard.plugin.Func06(nullptr, nullptr, file, kFiles);
    } else {
      wizard.plugin.Func06(line1.c_str(), line2.c_str(), file, kFiles);
    }
    // File 20 of 40 gives 50, the percentage the language run waits for.
    wizard.installPercent = file * 100 / kFiles;
    if (file % 10 == 0) Log("host: func06 %d/%d", file, kFiles);
    // A false pause means WM_QUIT was seen: it returns at once and Func07 is never called, whereas
    // an ended wizard breaks out and still reports the result.
    if (!pause(each)) return;
    if (wizard.ended) break;
  }
  // --fail makes the reported result 0.
  const bool succeeded = !wizard.options.fail;
  if (wizard.options.restart && wizard.plugin.SetRestartNeeded) {
    Log("host: dwSetRestartNeeded 1");
    wizard.plugin.SetRestartNeeded(1);
  }
  Log("host: func07 %d", succeeded ? 1 : 0);
  wizard.plugin.Func07(succeeded ? 1 : 0);
}

bool SleepFor(int milliseconds) {
  Sleep(static_cast<DWORD>(milliseconds));
  return true;
}

// Takes no argument; it reaches the state through Wizard(), the same object the GUI thread uses.
DWORD WINAPI InstallationThread(void*) {
  HostWizard& wizard = Wizard();
  CallEveryExportFromWorker(wizard);
  ReportFiles(wizard, SleepFor);
  // The page change is left to the GUI thread, which handles this message.
  PostMessageW(wizard.window, kInstallationDoneMessage, 0, 0);
  return 0;
}

}  // namespace

void RunInstallation() {
  HostWizard& wizard = Wizard();
  // Set for the whole report, so OnNext ignores clicks pumped in meanwhile.
  wizard.installing = true;
  ReadChoices();  // what to install
  ReportFiles(wizard, PumpMessagesFor);
  wizard.installing = false;
  wizard.installed = true;
}

bool StartInstallationThread() {
  HostWizard& wizard = Wizard();
  wizard.installing = true;
  ReadChoices();
  // The handle is closed at once; the thread runs on, and its end is known only from the message
  // it posts.
  HANDLE thread = CreateThread(nullptr, 0, InstallationThread, nullptr, 0, nullptr);
  if (thread == nullptr) {
    // Cleared again so the caller can fall back to RunInstallation.
    wizard.installing = false;
    return false;
  }
  CloseHandle(thread);
  return true;
}

void InstallationThreadDone() {
  HostWizard& wizard = Wizard();
  wizard.installing = false;
  wizard.installed = true;
}

}  // namespace host
