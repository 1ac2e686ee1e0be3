/*
 * Runs the installation script that feeds the plug-in before the wizard is shown, and reads the
 * user's choices back later. RunSetupScript calls the exports in the order the plug-in's header
 * asks for. The language and accent come first, then func01, the texts, pictures, credits and
 * components, the directory and finish options, then func03 to show the form, and the logo once it
 * is shown. The options held in Wizard() decide which optional calls are made.
 */
#include "host/Script.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <string>
#include <vector>

#include "host/HostLog.h"
#include "host/HostStrings.h"
#include "host/HostWizard.h"
#include "host/NsisSteps.h"
#include "host/SamplePictures.h"

namespace host {

namespace {

// GetTempPathW's length excludes the terminating zero, and its path ends in a backslash, which is
// dropped before the name is appended. CreateDirectoryW failing on an existing folder is ignored,
// so each run reuses the folder.
std::wstring TempFolder() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetTempPathW(MAX_PATH, path);
  std::wstring folder(path, length);
  if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  folder += L"\\duskhost-pictures";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::vector<std::wstring> PictureFilesIn(const std::wstring& folder) {
  std::vector<std::wstring> files;
  // One search per extension, so the files come grouped by extension in this order. A missing
  // folder, or one holding no pictures, gives an empty list and so no func13 call.
  for (const wchar_t* pattern : {L"*.png", L"*.jpg", L"*.jpeg", L"*.bmp", L"*.gif"}) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      files.push_back(folder + L"\\" + found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return files;
}

void AddSlides(HostWizard& wizard, HostStrings& strings) {
  // Two pictures from memory, as a script that carries them inside the installer.
  for (int variant = 0; variant < 2; ++variant) {
    // Variants 0 and 1 are sent from memory here and 2 and 3 as files below, so each slide gets
    // its own variant number.
    const std::vector<std::uint8_t> bytes = MakeGradientBmp(1280, 720, variant);
    Log("host: func12 picture %d (%llu bytes)", variant,
        static_cast<unsigned long long>(bytes.size()));
    wizard.plugin.Func12(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  }
  // Then files: the given folder's pictures, or two of our own written to a temp folder.
  std::vector<std::wstring> files;
  if (!wizard.options.pictures.empty()) {
    files = PictureFilesIn(wizard.options.pictures);
  } else {
    const std::wstring folder = TempFolder();
    for (int variant = 2; variant < 4; ++variant) {
      const std::wstring file = folder + L"\\slide" + std::to_wstring(variant) + L".bmp";
      if (WriteFileBytes(file, MakeGradientBmp(1280, 720, variant))) files.push_back(file);
    }
  }
  for (const std::wstring& file : files) {
    Log("host: func13 \"%s\"", ToUtf8(file).c_str());
    wizard.plugin.Func13(strings.Make(file));
  }
}

// Each call gives an export input it has to cope with. The header says func12 and func13 raise
// DUSKWIZARD_ERROR_CODE on a picture they cannot decode; CatchPluginErrors in main.cpp counts such
// errors and continues, so the script goes on.
void AddBadInput(HostWizard& wizard, HostStrings& strings) {
  Log("host: bad input: func14 and func15 with null names");
  wizard.plugin.Func14(nullptr);
  wizard.plugin.Func15(nullptr);
  Log("host: bad input: func12 with bytes that are no picture");
  const char garbage[] = "this is not a picture";
  wizard.plugin.Func12(garbage, static_cast<std::int32_t>(sizeof(garbage)));
  Log("host: bad input: func12 with no bytes");
  wizard.plugin.Func12(nullptr, 0);
  Log("host: bad input: func13 with a missing file");
  wizard.plugin.Func13(strings.Make(L"C:\\no such folder\\missing.png"));
  Log("host: bad input: func13 with a null name");
  wizard.plugin.Func13(nullptr);
  Log("host: bad input: func10 \"0\"");
  // The answer is logged whatever it is; 0 is also what func10 returns after an error the handler
  // continued.
  const std::int32_t answer = wizard.plugin.Func10(strings.Make(L"0"));
  Log("host: func10 \"0\" returned %d", answer);
  Log("host: bad input: func09 with a null path");
  wizard.plugin.Func09(nullptr, 9, 0, 1);
  Log("host: bad input: func04 with a null directory");
  wizard.plugin.Func04(nullptr);
}

// Converts a QueryPerformanceCounter interval, for example 30,000 ticks at a frequency of
// 10,000,000 per second: 30,000 * 1000 / 10,000,000 = 3.0 ms.
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
         static_cast<double>(frequency.QuadPart);
}

void SetStyle(HostWizard& wizard, const wchar_t* key, const std::wstring& value) {
  // dwSetStyle is an optional Export, so a DLL without it still runs the script, and the style is
  // only noted as missing.
  if (!wizard.plugin.SetStyle) {
    Log("host: dwSetStyle is missing");
    return;
  }
  const int answer = wizard.plugin.SetStyle(key, value.c_str());
  Log("host: dwSetStyle %s \"%s\" = %d", ToUtf8(key).c_str(), ToUtf8(value).c_str(), answer);
}

}  // namespace

void LogWorkingSet(const char* when) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) {
    Log("host: working set %s: %llu KB (peak %llu KB)", when,
        static_cast<unsigned long long>(counters.WorkingSetSize / 1024),
        static_cast<unsigned long long>(counters.PeakWorkingSetSize / 1024));
  }
}

bool RunSetupScript() {
  HostWizard& wizard = Wizard();
  HostStrings strings;
  LogWorkingSet("before func01");
  // The language and the accent both come before func01, which the header allows, so the form is
  // created with them already in place.
  if (wizard.options.lang >= 0) {
    const int inUse = wizard.plugin.SetLanguage(wizard.options.lang);
    Log("host: dwSetLanguage %d = %d", wizard.options.lang, inUse);
  } else if (wizard.options.strictFpu) {
    // English, the default: the export's whole road without changing the mouse road's texts.
    Log("host: dwSetLanguage 1033 = %d", wizard.plugin.SetLanguage(1033));
  }
  if (!wizard.options.accent.empty()) SetStyle(wizard, L"accent", wizard.options.accent);
  LARGE_INTEGER before, after;
  QueryPerformanceCounter(&before);
  wizard.plugin.Func01(wizard.window, wizard.nextButton, wizard.browseButton);
  QueryPerformanceCounter(&after);
  Log("host: func01 took %.1f ms", Milliseconds(before, after));
  // From here on the form must exist inside the host window. Without it the script returns false,
  // and main never shows the window.
  if (!FindFormWindow()) {
    Log("host: no form window inside the host window after func01");
    return false;
  }

  Log("host: func08 \"%s\" \"250\"", ToUtf8(wizard.options.application).c_str());
  wizard.plugin.Func08(strings.Make(wizard.options.application), strings.Make(L"250"));
  if (!wizard.options.noSlides) AddSlides(wizard, strings);
  for (const wchar_t* name : {L"Ada Example", L"Bo Sample"}) {
    Log("host: func14 \"%s\"", ToUtf8(name).c_str());
    wizard.plugin.Func14(strings.Make(name));
  }
  for (const wchar_t* name : {L"Cy Tester", L"Di Reviewer", L"Ed Checker"}) {
    Log("host: func15 \"%s\"", ToUtf8(name).c_str());
    wizard.plugin.Func15(strings.Make(name));
  }
  struct Component {
    const wchar_t* path;
    std::int32_t value, group;
    DuskwizardBoolean unlisted;
  };
  // The two languages share group 2, the rest group 0, and only Hidden tools is unlisted.
  const Component components[] = {
      {L"Main files", 0, 0, 0},       {L"Extras>Documentation", 1, 0, 0},
      {L"Extras>Samples", 2, 0, 0},   {L"Language>English", 3, 2, 0},
      {L"Language>Deutsch", 4, 2, 0}, {L"Hidden tools", 5, 0, 1},
  };
  for (const Component& component : components) {
    Log("host: func09 \"%s\" %d %d %u", ToUtf8(component.path).c_str(), component.value,
        component.group, component.unlisted);
    wizard.plugin.Func09(strings.Make(component.path), component.value, component.group,
                         component.unlisted);
  }
  if (wizard.options.badInput) AddBadInput(wizard, strings);
  // With no --dir, a fixed ANSI path goes through func04. With --dir, the UTF-16 export is used
  // when the DLL has it, so no character is lost. Otherwise func04 gets an ANSI conversion, where
  // characters outside the code page become "?".
  if (wizard.options.directory.empty()) {
    Log("host: func04 \"C:\\Program Files\\Demo\"");
    wizard.plugin.Func04("C:\\Program Files\\Demo");
  } else if (wizard.plugin.SetDirectoryW) {
    Log("host: dwSetDirectory \"%s\"", ToUtf8(wizard.options.directory).c_str());
    wizard.plugin.SetDirectoryW(wizard.options.directory.c_str());
  } else {
    Log("host: func04 \"%s\"", ToUtf8(wizard.options.directory).c_str());
    wizard.plugin.Func04(ToAnsi(wizard.options.directory).c_str());
  }

  // Each answer is the option's index, counted from 0, or -1 for an empty label or a fifth option.
  // A DLL without the export gets no options at all.
  if (wizard.plugin.AddFinishOption) {
    for (const std::wstring& label : wizard.options.finishOptions) {
      const std::int32_t index = wizard.plugin.AddFinishOption(label.c_str(), 1);
      Log("host: dwAddFinishOption \"%s\" 1 = %d", ToUtf8(label).c_str(), index);
    }
  }

  QueryPerformanceCounter(&before);
  wizard.plugin.Func03();
  QueryPerformanceCounter(&after);
  Log("host: func03 took %.1f ms", Milliseconds(before, after));
  // Under --strict-fpu, dwSetText and the plug-in's NSIS commands are called too, so the
  // control-word check covers them as well.
  if (wizard.options.strictFpu) {
    // The same text again: no change to see, but the whole road of the export.
    Log("host: dwSetText \"credits.line1\" = %d",
        wizard.plugin.SetText(L"credits.line1", L"Setup face by Duskwizard"));
    RunNsisCommands(wizard.plugin.module, wizard.window);
  }
  LogWorkingSet("after func03");
  if (!wizard.options.logo.empty()) {
    // While shown: the logo appears at once; a colour too dark is refused and changes nothing.
    SetStyle(wizard, L"logo", wizard.options.logo);
    // Sent after the logo, while the form is shown, to confirm that a refused value leaves the
    // accent in use.
    SetStyle(wizard, L"accent", L"#202020");
  }
  return true;
}

// Queries components by path and by index text ("1", "5"), then the two shortcut switches: desktop
// with 1 and the other with 0.
void ReadChoices() {
  HostWizard& wizard = Wizard();
  HostStrings strings;
  for (const wchar_t* query :
       {L"Main files", L"Extras>Samples", L"Language>English", L"Language>Deutsch", L"1", L"5"}) {
    const std::int32_t selected = wizard.plugin.Func10(strings.Make(query));
    Log("host: func10 \"%s\" = %d", ToUtf8(query).c_str(), selected);
  }
  Log("host: func11 desktop = %d", wizard.plugin.Func11(1));
  Log("host: func11 startmenu = %d", wizard.plugin.Func11(0));
}

}  // namespace host
