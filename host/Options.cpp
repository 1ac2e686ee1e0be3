/*
 * Fills an Options structure from the command line: flags set booleans, options with a value take
 * the next argument, and anything unknown, or a value option with nothing after it, logs the usage
 * and fails. The plug-in path is first set to duskwizard.dll beside the executable, so --dll can
 * override it.
 */
#include "host/Options.h"

#include <windows.h>

#include <cwchar>

#include "host/HostLog.h"

namespace host {

namespace {

// The folder of the running executable without its last separator; "." when the path has none,
// including an empty path when GetModuleFileNameW fails.
std::wstring ExecutableFolder() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  const std::size_t slash = folder.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : folder.substr(0, slash);
}

}  // namespace

// Besides dll, only fields named on the line change; a repeated option keeps its last value,
// except --finish-option, which appends each label.
bool ParseOptions(int argc, wchar_t** argv, Options* options) {
  options->dll = ExecutableFolder() + L"\\duskwizard.dll";
  for (int i = 1; i < argc; ++i) {
    const std::wstring option = argv[i];
    // Without a following argument, a value option falls through to the usage branch.
    const bool hasValue = i + 1 < argc;
    if (option == L"--auto") {
      options->automatic = true;
    } else if (option == L"--screen-reader") {
      options->reader = true;
    } else if (option == L"--fail") {
      options->fail = true;
    } else if (option == L"--bad-input") {
      options->badInput = true;
    } else if (option == L"--unload") {
      options->unload = true;
    } else if (option == L"--show-first") {
      options->showFirst = true;
    } else if (option == L"--plain-host") {
      options->plainHost = true;
    } else if (option == L"--worker") {
      options->worker = true;
    } else if (option == L"--strict-fpu") {
      options->strictFpu = true;
    } else if (option == L"--no-slides") {
      options->noSlides = true;
    } else if (option == L"--debug-output") {
      options->debugOutput = true;
    } else if (option == L"--screenshots" && hasValue) {
      options->screenshots = argv[++i];
    } else if (option == L"--pictures" && hasValue) {
      options->pictures = argv[++i];
    } else if (option == L"--dll" && hasValue) {
      options->dll = argv[++i];
    } else if (option == L"--app" && hasValue) {
      options->application = argv[++i];
    } else if (option == L"--dir" && hasValue) {
      options->directory = argv[++i];
    } else if (option == L"--install-ms" && hasValue) {
      // Text that is not a number gives 0.
      options->installMs = static_cast<int>(std::wcstol(argv[++i], nullptr, 10));
    } else if (option == L"--finish-option" && hasValue) {
      options->finishOptions.push_back(argv[++i]);
    } else if (option == L"--restart") {
      options->restart = true;
    } else if (option == L"--lang" && hasValue) {
      // Decimal (1031) or hexadecimal (0x0407).
      options->lang = static_cast<int>(std::wcstol(argv[++i], nullptr, 0));
    } else if (option == L"--accent" && hasValue) {
      options->accent = argv[++i];
    } else if (option == L"--logo" && hasValue) {
      options->logo = argv[++i];
    } else if (option == L"--slowness" && hasValue) {
      const long factor = std::wcstol(argv[++i], nullptr, 10);
      // 5 is kept; 0, 30 or text that is not a number becomes 1.
      options->slowness = factor >= 1 && factor <= 20 ? static_cast<int>(factor) : 1;
    } else {
      // Printed through Log, then the caller gets false.
      Log("usage: duskhost [--auto] [--screen-reader] [--screenshots DIR] [--fail] [--pictures "
          "DIR] "
          "[--no-slides] [--show-first] [--bad-input] [--debug-output] [--dll PATH] [--install-ms "
          "N] [--slowness N] [--unload] [--plain-host] [--worker] [--app NAME] [--dir DIR] "
          "[--lang LANGID] [--accent #RRGGBB] [--logo FILE] [--strict-fpu]"
          " [--finish-option LABEL]... [--restart]");
      return false;
    }
  }
  return true;
}

}  // namespace host
