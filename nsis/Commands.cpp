#include "nsis/Commands.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "components/ComponentPath.h"
#include "nsis/EntryPoints.h"
#include "nsis/FileBytes.h"
#include "nsis/HostPages.h"
#include "nsis/NsisCall.h"
#include "nsis/ScriptSetup.h"
#include "nsis/TextFile.h"
#include "platform/FloatingPointGuard.h"
#include "plugin/ExportGuard.h"
#include "plugin/Lifetime.h"
#include "texts/TextCatalogue.h"

namespace dw::nsis {

namespace {

// Why a command failed, in the words its message uses.
struct CommandFailure {
  std::u16string message;
};

std::u16string Ascii(const char* text) {
  std::u16string wide;
  for (const char* p = text; *p != '\0'; ++p) wide.push_back(static_cast<unsigned char>(*p));
  return wide;
}

std::u16string PopText(NsisCall& call, const char* what) {
  std::optional<std::u16string> text = call.Pop();
  if (!text) throw CommandFailure{u"the " + Ascii(what) + u" is missing."};
  return std::move(*text);
}

std::int32_t PopInteger(NsisCall& call, const char* what) {
  const std::u16string text = PopText(call, what);
  std::optional<std::int32_t> value = ParseNsisInteger(text);
  if (!value) throw CommandFailure{u"the " + Ascii(what) + u" \"" + text + u"\" is not a number."};
  return *value;
}

// An entry point's refusal, as the command's failure.
void Check(bool done) {
  if (!done) throw CommandFailure{PendingErrorMessage()};
}

std::vector<std::uint8_t> FileContents(const std::u16string& path) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) throw CommandFailure{u"the file \"" + path + u"\" cannot be read."};
  return std::move(*bytes);
}

// NSIS's callback: after .onGUIEnd the wizard's window goes, and the form with it.
std::uintptr_t DW_NSIS_CDECL PluginCallbackReceived(PluginMessage message) {
  const FloatingPointGuard floatingPoint;
  if (message == kGuiUnload) {
    StopWatching();
    CloseForm();
    // NSIS itself, on its own thread: it frees the DLL next and deletes its file, so the
    // reference that kept the library loaded through a click of ours goes now.
    HostClosedTheForm();
  }
  return 0;
}

// Every command registers the callback: NSIS then keeps the DLL loaded for the installer's
// life (without it, it unloads the DLL after each command), and answers a second
// registration of the same callback without adding it again.
void KeepLoaded(ExtraParameters* extra) {
  // The registration exists from version 1.0 of NSIS's plug-in interface on; before it the
  // parameters end earlier.
  constexpr std::int32_t kInterfaceWithCallbacks = 0x00010000;
  if (extra == nullptr || extra->exec_flags == nullptr ||
      extra->exec_flags->plugin_api_version < kInterfaceWithCallbacks ||
      extra->RegisterPluginCallback == nullptr) {
    return;
  }
  extra->RegisterPluginCallback(ThisModule(), &PluginCallbackReceived);
}

enum class Result { None, Pushed };

// Runs one command under our floating-point environment: every failure becomes NSIS's error
// flag and a line in its log, and a command with a result then pushes an empty one.
// Every argument is taken off the stack before any is looked at: a command that refuses one
// leaves the stack as it would have left it after success.
template <class Body>
void RunCommand(const char* name, Result result, int argumentCount, void* parent, int stringSize,
                char16_t* variables, StackEntry** stackTop, ExtraParameters* extra,
                Body body) noexcept {
  const FloatingPointGuard floatingPoint;
  NsisCall call(parent, stringSize, variables, stackTop, extra);
  std::u16string failure;
  try {
    KeepLoaded(extra);
    call.TakeArguments(argumentCount);
    body(call);
    return;
  } catch (const CommandFailure& error) {
    failure = error.message;
  } catch (const std::bad_alloc&) {
    failure = u"out of memory.";
  } catch (...) {
    failure = u"internal error.";
  }
  call.SetErrorFlag();
  if (result == Result::Pushed) call.Push(std::u16string());
  try {
    LogLine(u"Duskwizard::" + Ascii(name) + u": " + failure);
  } catch (...) {
    // Out of memory for the message: the error flag still tells.
  }
}

bool TruthWord(const std::u16string& word, const char16_t* yes, const char16_t* no) {
  if (word == yes || word == u"1") return true;
  if (word == no || word == u"0") return false;
  throw CommandFailure{u"\"" + word + u"\" is neither \"" + yes + u"\" nor \"" + no + u"\"."};
}

// Kilobytes (NSIS's unit for section sizes) as whole megabytes, rounded up.
std::u16string MegabytesText(std::int64_t kilobytes) {
  return DecimalText(kilobytes <= 0 ? 0 : (kilobytes + 1023) / 1024);
}

// The form over the page NSIS shows first (the installer's directory page, the
// uninstaller's confirmation page): made, given what NSIS and the script know, and shown.
void OpenOnPage(NsisCall& call, const std::u16string& name, const std::u16string& requiredMegabytes,
                bool uninstaller) {
  // The page is shown again when the user goes back to it in NSIS's own wizard; the form
  // stays as it is.
  if (FormCreated()) return;
  const auto wizard = reinterpret_cast<WindowHandle>(call.Parent());
  const WindowHandle page = InnerPage(wizard);
  const WindowHandle next = DialogItem(wizard, kNextButtonId);
  // The uninstaller has no folder to choose.
  Check(CreateForm(wizard, next, uninstaller ? 0 : DialogItem(page, kBrowseButtonId)));
  const std::u16string folder = call.Variable(kInstallDirectory);
  bool allDone = SetNameAndSpace(name, requiredMegabytes);
  if (allDone && uninstaller) allDone = BecomeUninstaller(folder);
  std::u16string failure = allDone ? u"" : PendingErrorMessage();
  if (!LanguageChosen()) {
    const std::optional<std::int32_t> language = ParseNsisInteger(call.Variable(kLanguage));
    if (language && !SetLanguage(*language, call.RightToLeft()) && failure.empty()) {
      failure = PendingErrorMessage();
    }
  }
  if (!RunKeptSteps() && failure.empty()) failure = PendingErrorMessage();
  if (!uninstaller) {
    if (!SetDirectory(folder) && failure.empty()) failure = PendingErrorMessage();
    WatchDirectoryPage(page);
    WatchNextButton(next);
  }
  // The form shows whatever the script gave it; a refused step is still reported.
  Check(ShowForm());
  if (!failure.empty()) throw CommandFailure{failure};
}

}  // namespace
}  // namespace dw::nsis

using dw::nsis::CommandFailure;
using dw::nsis::NsisCall;
using dw::nsis::Result;
using dw::nsis::RunCommand;

#define DW_NSIS_ARGUMENTS parent, stringSize, variables, stackTop, extra

extern "C" {

DW_NSIS_COMMAND(dwNsisSetText) {
  RunCommand("SetText", Result::None, 2, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    std::u16string key = dw::nsis::PopText(call, "key");
    std::u16string text = dw::nsis::PopText(call, "text");
    dw::nsis::Check(dw::nsis::WhenFormExists([key, text] { return dw::nsis::SetText(key, text); }));
  });
}

DW_NSIS_COMMAND(dwNsisSetStyle) {
  RunCommand("SetStyle", Result::None, 2, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    std::u16string key = dw::nsis::PopText(call, "key");
    std::u16string value = dw::nsis::PopText(call, "value");
    // The brand is kept before the form exists and put on it when it is made.
    dw::nsis::Check(dw::nsis::SetStyle(key, value));
  });
}

DW_NSIS_COMMAND(dwNsisSetLanguage) {
  RunCommand("SetLanguage", Result::None, 1, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    const std::int32_t language = dw::nsis::PopInteger(call, "language id");
    const bool rightToLeft = call.RightToLeft();
    dw::nsis::SetLanguageChosen(true);
    dw::nsis::Check(dw::nsis::WhenFormExists(
        [language, rightToLeft] { return dw::nsis::SetLanguage(language, rightToLeft); }));
  });
}

DW_NSIS_COMMAND(dwNsisSetLicense) {
  RunCommand("SetLicense", Result::None, 1, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    const std::u16string path = dw::nsis::PopText(call, "licence file");
    std::u16string text = dw::nsis::DecodeTextFile(dw::nsis::FileContents(path));
    dw::nsis::Check(dw::nsis::WhenFormExists([text] { return dw::nsis::SetTermsText(text); }));
  });
}

DW_NSIS_COMMAND(dwNsisAddSlide) {
  RunCommand("AddSlide", Result::None, 1, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    const std::u16string path = dw::nsis::PopText(call, "picture file");
    std::vector<std::uint8_t> bytes = dw::nsis::FileContents(path);
    dw::nsis::Check(
        dw::nsis::WhenFormExists([bytes = std::move(bytes)] { return dw::nsis::AddSlide(bytes); }));
  });
}

DW_NSIS_COMMAND(dwNsisAddCredit) {
  RunCommand("AddCredit", Result::None, 2, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    const std::int32_t list = dw::nsis::PopInteger(call, "list");
    std::u16string line = dw::nsis::PopText(call, "line");
    if (list != 1 && list != 2) throw CommandFailure{u"the list is 1 or 2."};
    dw::nsis::Check(
        dw::nsis::WhenFormExists([list, line] { return dw::nsis::AddCredit(list - 1, line); }));
  });
}

DW_NSIS_COMMAND(dwNsisAddComponent) {
  RunCommand("AddComponent", Result::None, 4, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    std::u16string path = dw::nsis::PopText(call, "path");
    const std::int32_t level = dw::nsis::PopInteger(call, "level");
    const std::int32_t group = dw::nsis::PopInteger(call, "group");
    const bool unlisted = dw::nsis::PopInteger(call, "unlisted switch") != 0;
    dw::nsis::Check(dw::nsis::WhenFormExists([path, level, group, unlisted] {
      return dw::nsis::AddComponent(path, level, group, unlisted);
    }));
  });
}

DW_NSIS_COMMAND(dwNsisIsComponentSelected) {
  RunCommand("IsComponentSelected", Result::Pushed, 1, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    const std::u16string pathOrIndex = dw::nsis::PopText(call, "path or index");
    bool selected = false;
    dw::nsis::Check(dw::nsis::IsComponentSelected(pathOrIndex, selected));
    call.Push(selected ? u"1" : u"0");
  });
}

DW_NSIS_COMMAND(dwNsisIsShortcutSelected) {
  RunCommand("IsShortcutSelected", Result::Pushed, 1, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    const bool desktop =
        dw::nsis::TruthWord(dw::nsis::PopText(call, "shortcut"), u"desktop", u"other");
    bool on = false;
    dw::nsis::Check(dw::nsis::ShortcutSwitch(desktop, on));
    call.Push(on ? u"1" : u"0");
  });
}

DW_NSIS_COMMAND(dwNsisIsTermsAccepted) {
  RunCommand("IsTermsAccepted", Result::Pushed, 0, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    bool accepted = false;
    dw::nsis::Check(dw::nsis::TermsAccepted(accepted));
    call.Push(accepted ? u"1" : u"0");
  });
}

DW_NSIS_COMMAND(dwNsisOpenForm) {
  RunCommand("OpenForm", Result::None, 2, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    const std::u16string name = dw::nsis::PopText(call, "name");
    const std::int32_t kilobytes = dw::nsis::PopInteger(call, "required space");
    dw::nsis::OpenOnPage(call, name, dw::nsis::MegabytesText(kilobytes), false);
  });
}

DW_NSIS_COMMAND(dwNsisOpenUninstaller) {
  RunCommand("OpenUninstaller", Result::None, 1, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    const std::u16string name = dw::nsis::PopText(call, "name");
    dw::nsis::OpenOnPage(call, name, u"0", true);
  });
}

DW_NSIS_COMMAND(dwNsisInstalling) {
  RunCommand("Installing", Result::None, 0, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    const auto wizard = reinterpret_cast<dw::WindowHandle>(call.Parent());
    dw::nsis::WatchInstallPage(dw::nsis::InnerPage(wizard),
                               call.Extra() != nullptr ? call.Extra()->exec_flags : nullptr);
    dw::nsis::Check(dw::nsis::InstallReached());
  });
}

}  // extern "C"

namespace dw::nsis {
namespace {

// An option added, or -1 with the error flag: the result an author tests either way.
void PushFinishIndex(NsisCall& call, const char* name, bool asked, std::int32_t index) {
  if (!asked) throw CommandFailure{PendingErrorMessage()};
  if (index < 0) {
    call.SetErrorFlag();
    LogLine(u"Duskwizard::" + Ascii(name) +
            u": the label is empty or the success page already has four options.");
  }
  call.Push(DecimalText(index));
}

}  // namespace
}  // namespace dw::nsis

extern "C" {

DW_NSIS_COMMAND(dwNsisAddFinishOption) {
  RunCommand("AddFinishOption", Result::Pushed, 2, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    std::u16string label = dw::nsis::PopText(call, "label");
    const bool checked = dw::nsis::PopInteger(call, "first state") != 0;
    std::int32_t index = -1;
    const bool asked = dw::nsis::AddFinishOption(label, {}, checked, index);
    dw::nsis::PushFinishIndex(call, "AddFinishOption", asked, index);
  });
}

DW_NSIS_COMMAND(dwNsisAddTextFinishOption) {
  RunCommand("AddTextFinishOption", Result::Pushed, 2, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    const std::u16string key = dw::nsis::PopText(call, "text key");
    const bool checked = dw::nsis::PopInteger(call, "first state") != 0;
    std::string name;
    for (char16_t c : key) name.push_back(c > 0 && c < 0x80 ? static_cast<char>(c) : '\x7f');
    if (!dw::TextCatalogue::IsKnown(name)) {
      throw CommandFailure{u"there is no text with the key \"" + key + u"\"."};
    }
    std::int32_t index = -1;
    const bool asked = dw::nsis::AddFinishOption({}, name, checked, index);
    dw::nsis::PushFinishIndex(call, "AddTextFinishOption", asked, index);
  });
}

DW_NSIS_COMMAND(dwNsisIsFinishOptionChecked) {
  RunCommand("IsFinishOptionChecked", Result::Pushed, 1, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    const std::int32_t index = dw::nsis::PopInteger(call, "index");
    std::int32_t answer = -1;
    dw::nsis::Check(dw::nsis::IsFinishOptionChecked(index, answer));
    if (answer < 0) {
      call.SetErrorFlag();
      dw::nsis::LogLine(u"Duskwizard::IsFinishOptionChecked: there is no option " +
                        dw::DecimalText(index) + u".");
      call.Push(u"-1");
      return;
    }
    call.Push(answer != 0 ? u"1" : u"0");
  });
}

DW_NSIS_COMMAND(dwNsisSetRestartNeeded) {
  RunCommand("SetRestartNeeded", Result::None, 1, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    const bool needed = dw::nsis::PopInteger(call, "restart switch") != 0;
    dw::nsis::Check(dw::nsis::SetRestartNeeded(needed));
  });
}

DW_NSIS_COMMAND(dwNsisIsRestartChosen) {
  RunCommand("IsRestartChosen", Result::Pushed, 0, DW_NSIS_ARGUMENTS, [](NsisCall& call) {
    bool chosen = false;
    dw::nsis::Check(dw::nsis::IsRestartChosen(chosen));
    call.Push(chosen ? u"1" : u"0");
  });
}

}  // extern "C"
