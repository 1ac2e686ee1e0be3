// The NSIS plug-in commands as an NSIS script calls them: arguments from NSIS's stack,
// results pushed on it, $INSTDIR and $LANGUAGE read from its variables, the error flag set
// on every failure, and what the script gives in .onInit handed to the form once it opens.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "nsis/Commands.h"
#include "nsis/NsisCall.h"
#include "nsis/ScriptSetup.h"
#include "nsis/StackMemory.h"
#include "nsis/TextFile.h"
#include "toolkit/Edit.h"
#include "toolkit/Label.h"
#include "toolkit/Style.h"
#include "toolkit/Switch.h"

namespace dw::testing {
namespace {

using nsis::ExecFlags;
using nsis::ExtraParameters;
using nsis::StackEntry;

constexpr int kStringSize = 64;

nsis::PluginCallback registered_callback = nullptr;
int registrations = 0;

int DW_NSIS_STDCALL RegisterCallback(void*, nsis::PluginCallback callback) {
  ++registrations;
  if (registered_callback != nullptr) return 1;
  registered_callback = callback;
  return 0;
}

// What NSIS hands a command: its stack, its variables and its flags.
struct FakeInstaller {
  StackEntry* top = nullptr;
  std::vector<char16_t> variables = std::vector<char16_t>(nsis::kVariableCount * kStringSize);
  ExecFlags flags{};
  ExtraParameters extra{&flags, nullptr, nullptr, &RegisterCallback};

  FakeInstaller() { flags.plugin_api_version = 0x00010000; }

  ~FakeInstaller() {
    while (Pop()) {
    }
  }
  nsis::NsisCall Call() {
    return nsis::NsisCall(nullptr, kStringSize, variables.data(), &top, &extra);
  }
  // Arguments as a script writes them: the first one ends on top.
  void Arguments(std::vector<std::u16string> words) {
    for (auto word = words.rbegin(); word != words.rend(); ++word) Call().Push(*word);
  }
  std::optional<std::u16string> Pop() { return Call().Pop(); }
  void SetVariable(int index, const std::u16string& text) {
    std::copy(text.begin(), text.end(), variables.begin() + index * kStringSize);
  }
  // Runs a command with these arguments; true when it left the error flag clear.
  template <class Command>
  bool Run(Command command, std::vector<std::u16string> words, void* parent = nullptr) {
    Arguments(std::move(words));
    flags.exec_error = 0;
    command(parent, kStringSize, variables.data(), &top, &extra);
    return flags.exec_error == 0;
  }
};

std::string WriteFile(const char* name, const std::vector<std::uint8_t>& bytes) {
  const std::string path = ::testing::TempDir() + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

std::u16string Wide(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

class NsisCommandsTest : public ScriptedHostTest {
 protected:
  FakeInstaller nsis;

  void SetUp() override {
    ScriptedHostTest::SetUp();
    nsis::ForgetKeptSteps();
    registered_callback = nullptr;
    registrations = 0;
  }
  void TearDown() override {
    nsis::ForgetKeptSteps();
    ScriptedHostTest::TearDown();
  }
  // The directory page's show callback of Duskwizard.nsh.
  bool OpenForm(const std::u16string& name = u"Nightfall", const std::u16string& kilobytes = u"0") {
    const bool clean = nsis.Run(dwNsisOpenForm, {name, kilobytes}, reinterpret_cast<void*>(wizard));
    sim.Advance(500);
    return clean;
  }
};

TEST(NsisStackTest, PushedTextsPopInReverseCutToTheStringSize) {
  FakeInstaller nsis;
  nsis.Arguments({u"first", std::u16string(100, u'x'), u"\u0416\u05D0"});
  EXPECT_EQ(nsis.Pop(), u"first");
  EXPECT_EQ(nsis.Pop(), std::u16string(kStringSize - 1, u'x'));
  EXPECT_EQ(nsis.Pop(), u"\u0416\u05D0");
  EXPECT_EQ(nsis.Pop(), std::nullopt);
}

struct IntegerCase {
  const char16_t* text;
  std::optional<std::int32_t> value;
};

TEST(NsisStackTest, IntegersAreReadAsNsisWritesThem) {
  const IntegerCase cases[] = {
      {u"0", 0},
      {u"1033", 1033},
      {u"-5", -5},
      {u"+7", 7},
      {u"0x401", 0x401},
      {u"0xFFFFFFFF", -1},
      {u"2147483647", INT32_MAX},
      {u"-2147483648", INT32_MIN},
      {u"2147483648", std::nullopt},
      {u"4.5", std::nullopt},
      {u"", std::nullopt},
      {u"12a", std::nullopt},
      {u"0x", std::nullopt},
      {u"0x100000000", std::nullopt},
  };
  int index = 0;
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(nsis::ParseNsisInteger(c.text), c.value) << "case " << index++;
  }
}

struct TextFileCase {
  std::vector<std::uint8_t> bytes;
  std::u16string text;
};

TEST(NsisTextFileTest, LicenceFilesDecodeByTheirMark) {
  const TextFileCase cases[] = {
      // UTF-8 without a mark, Cyrillic, with Windows line ends.
      {{0xD0, 0x9B, 0xD0, 0xB8, '\r', '\n', 'a'}, u"\u041B\u0438\na"},
      // UTF-8 with its mark, a character outside the first plane.
      {{0xEF, 0xBB, 0xBF, 0xF0, 0x9F, 0x98, 0x80, '\r'}, u"\U0001F600\n"},
      // UTF-16 little endian with its mark.
      {{0xFF, 0xFE, 0xD0, 0x05, '\r', 0, '\n', 0, 'b', 0}, u"\u05D0\nb"},
      // Bytes that are not UTF-8, an overlong form, a cut sequence, an odd UTF-16 tail.
      {{'a', 0xFF, 'b', 0xC0, 0x80, 0xE2, 0x82}, u"a\uFFFDb\uFFFD\uFFFD\uFFFD\uFFFD"},
      {{0xFF, 0xFE, 'c', 0, 'd'}, u"c\uFFFD"},
      {{}, u""},
  };
  for (const TextFileCase& c : cases) EXPECT_EQ(nsis::DecodeTextFile(c.bytes), c.text);
}

TEST_F(NsisCommandsTest, WhatOnInitGivesReachesTheFormWhenTheDirectoryPageOpensIt) {
  const std::string licence =
      WriteFile("licence-utf8.txt", {0xEF, 0xBB, 0xBF, 0xD0, 0x9B, 'X', '\r', '\n', 'Y'});
  EXPECT_TRUE(nsis.Run(dwNsisSetLicense, {Wide(licence)}));
  EXPECT_TRUE(nsis.Run(dwNsisAddComponent, {u"Tools", u"1", u"0", u"0"}));
  EXPECT_TRUE(nsis.Run(dwNsisAddCredit, {u"2", u"Translator"}));
  EXPECT_TRUE(nsis.Run(dwNsisSetText, {u"terms.title", u"Terms of use"}));
  EXPECT_EQ(State().WizardForm, nullptr);
  EXPECT_EQ(nsis.Pop(), std::nullopt);

  nsis.SetVariable(nsis::kInstallDirectory, u"D:\\\u0416\u05D0 Games\\Nightfall");
  nsis.SetVariable(nsis::kLanguage, u"1033");
  // Sections of 1500 KB: the form's whole megabytes, rounded up.
  ASSERT_TRUE(OpenForm(u"Nightfall", u"1500"));
  EXPECT_TRUE(Form().IsVisible());
  EXPECT_EQ(State().AppName, u"Nightfall");
  EXPECT_EQ(State().RequiredSpaceText, u"2");
  EXPECT_EQ(Get<TEdit>("Edit1").Text(), u"D:\\\u0416\u05D0 Games\\Nightfall");
  EXPECT_EQ(Get<TLabel>("Label45").Text(), u"\u041BX\nY");
  EXPECT_EQ(Get<TLabel>("Label25").Text(), u"Terms of use");
  ASSERT_EQ(State().ComponentPaths->size(), 1u);
  EXPECT_TRUE(sim.errors.empty());

  EXPECT_TRUE(nsis.Run(dwNsisIsComponentSelected, {u"Tools"}));
  EXPECT_EQ(nsis.Pop(), u"1");
  EXPECT_TRUE(nsis.Run(dwNsisIsComponentSelected, {u"Games"}));
  EXPECT_EQ(nsis.Pop(), u"0");
  EXPECT_TRUE(nsis.Run(dwNsisIsShortcutSelected, {u"desktop"}));
  const std::optional<std::u16string> desktop = nsis.Pop();
  EXPECT_TRUE(desktop == u"1" || desktop == u"0");
  EXPECT_EQ(nsis.Pop(), std::nullopt);
  // The licence waits for the user's consent; the switch gives it.
  EXPECT_TRUE(nsis.Run(dwNsisIsTermsAccepted, {}));
  EXPECT_EQ(nsis.Pop(), u"0");
  Get<TSwitch>("AcceptSwitch").DoClick();
  EXPECT_TRUE(nsis.Run(dwNsisIsTermsAccepted, {}));
  EXPECT_EQ(nsis.Pop(), u"1");

  // The page shown again (Back in NSIS's own wizard) keeps the form as it is.
  ASSERT_TRUE(OpenForm(u"Other", u"1"));
  EXPECT_EQ(State().AppName, u"Nightfall");
}

TEST_F(NsisCommandsTest, FailuresSetTheErrorFlagPushAnEmptyResultAndTheInstallerGoesOn) {
  nsis.Arguments({u"untouched"});
  EXPECT_FALSE(nsis.Run(dwNsisSetLicense, {u"/no/such/licence.txt"}));
  EXPECT_FALSE(nsis.Run(dwNsisAddSlide, {u"/no/such/slide.png"}));
  EXPECT_FALSE(nsis.Run(dwNsisAddCredit, {u"3", u"Nobody"}));
  EXPECT_FALSE(nsis.Run(dwNsisSetLanguage, {u"English"}));
  EXPECT_FALSE(nsis.Run(dwNsisIsShortcutSelected, {u"sideways"}));
  EXPECT_EQ(nsis.Pop(), u"");
  // Each took its own arguments only.
  EXPECT_EQ(nsis.Pop(), u"untouched");

  // Arguments missing from the stack.
  EXPECT_FALSE(nsis.Run(dwNsisIsComponentSelected, {}));
  EXPECT_EQ(nsis.Pop(), u"");
  EXPECT_FALSE(nsis.Run(dwNsisSetText, {u"terms.title"}));
  EXPECT_FALSE(nsis.Run(dwNsisAddComponent, {u"Tools", u"1"}));
  EXPECT_EQ(nsis.Pop(), std::nullopt);
  EXPECT_EQ(State().WizardForm, nullptr);

  // A slide that does not decode and a text key the form does not have: kept from .onInit,
  // reported when the form opens, which still shows.
  const std::string junk = WriteFile("junk-slide.png", {'j', 'u', 'n', 'k'});
  EXPECT_TRUE(nsis.Run(dwNsisAddSlide, {Wide(junk)}));
  EXPECT_TRUE(nsis.Run(dwNsisSetText, {u"NoSuchText", u"x"}));
  EXPECT_FALSE(OpenForm());
  EXPECT_TRUE(Form().IsVisible());
  EXPECT_EQ(State().Slides.size(), 1u);
  // Nothing reached the host as a structured exception.
  EXPECT_TRUE(sim.errors.empty());

  // After the form exists, a component query it cannot use fails the same way.
  EXPECT_FALSE(nsis.Run(dwNsisIsComponentSelected, {u"7"}));
  EXPECT_EQ(nsis.Pop(), u"");
  EXPECT_TRUE(sim.errors.empty());
}

struct RefusedCase {
  const char* name;
  decltype(&dwNsisSetText) command;
  std::vector<std::u16string> arguments;
  bool pushesResult;
};

// A command that refuses its arguments still takes every one of them off the stack, as it
// would have on success, whichever argument it refused; one with a result pushes an empty
// one. So the script's next Pop reads what was on the stack before the call.
TEST_F(NsisCommandsTest, ARefusedCommandTakesAllItsArgumentsOffTheStack) {
  const std::string junk = WriteFile("refused-slide.png", {'j', 'u', 'n', 'k'});
  const RefusedCase cases[] = {
      {"SetText", dwNsisSetText, {u"no.such.key", u"A text"}, false},
      {"SetLanguage", dwNsisSetLanguage, {u"English"}, false},
      {"SetLicense", dwNsisSetLicense, {u"/no/such/licence.txt"}, false},
      {"AddSlide", dwNsisAddSlide, {Wide(junk)}, false},
      {"AddCredit", dwNsisAddCredit, {u"x", u"A line"}, false},
      {"AddCredit list 3", dwNsisAddCredit, {u"3", u"A line"}, false},
      {"AddComponent", dwNsisAddComponent, {u"Game>Music", u"one", u"0", u"0"}, false},
      {"AddComponent group", dwNsisAddComponent, {u"Game>Music", u"1", u"two", u"0"}, false},
      {"AddComponent unlisted", dwNsisAddComponent, {u"Game>Music", u"1", u"0", u"no"}, false},
      {"IsComponentSelected", dwNsisIsComponentSelected, {u"7"}, true},
      {"IsShortcutSelected", dwNsisIsShortcutSelected, {u"sideways"}, true},
      {"OpenForm", dwNsisOpenForm, {u"Nightfall", u"lots"}, false},
  };
  ASSERT_TRUE(OpenForm());
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    nsis.Arguments({u"below"});
    EXPECT_FALSE(nsis.Run(c.command, c.arguments, reinterpret_cast<void*>(wizard)));
    if (c.pushesResult) {
      EXPECT_EQ(nsis.Pop(), u"");
    }
    EXPECT_EQ(nsis.Pop(), u"below");
    EXPECT_EQ(nsis.Pop(), std::nullopt);
  }
  EXPECT_TRUE(sim.errors.empty());
}

TEST_F(NsisCommandsTest, TheDllStaysLoadedAndTheFormClosesWhenTheInstallersWindowGoes) {
  ASSERT_TRUE(OpenForm());
  EXPECT_TRUE(nsis.Run(dwNsisSetText, {u"terms.title", u"x"}));
  EXPECT_GE(registrations, 1);
  ASSERT_NE(registered_callback, nullptr);
  EXPECT_TRUE(Form().IsVisible());
  EXPECT_EQ(registered_callback(nsis::kUnload), 0u);
  EXPECT_TRUE(Form().IsVisible());
  EXPECT_EQ(registered_callback(nsis::kGuiUnload), 0u);
  EXPECT_FALSE(Form().IsVisible());
}

// The index as the test's message shows it (ASCII only).
std::string Wide8(const char16_t* text) {
  std::string narrow;
  for (const char16_t* p = text; *p != 0; ++p) narrow.push_back(static_cast<char>(*p));
  return narrow;
}

// The finish commands: an index or -1 with the error flag, answers 1 or 0 or -1 with the
// error flag; the options of the .nsh's defines take the form's text in its language.
TEST_F(NsisCommandsTest, FinishOptionsAndTheRestartChoice) {
  // In .onInit, before the form: the defines' options and one of the author's.
  EXPECT_TRUE(nsis.Run(dwNsisAddTextFinishOption, {u"finish.run", u"1"}));
  EXPECT_EQ(nsis.Pop(), u"0");
  EXPECT_TRUE(nsis.Run(dwNsisAddTextFinishOption, {u"finish.readme", u"1"}));
  EXPECT_EQ(nsis.Pop(), u"1");
  EXPECT_FALSE(nsis.Run(dwNsisAddTextFinishOption, {u"no.such.key", u"1"}));
  EXPECT_EQ(nsis.Pop(), u"");
  EXPECT_TRUE(nsis.Run(dwNsisAddFinishOption, {u"Visit the website", u"0"}));
  EXPECT_EQ(nsis.Pop(), u"2");
  EXPECT_FALSE(nsis.Run(dwNsisAddFinishOption, {u"", u"1"}));
  EXPECT_EQ(nsis.Pop(), u"-1");
  EXPECT_TRUE(nsis.Run(dwNsisAddFinishOption, {u"Fourth", u"1"}));
  EXPECT_EQ(nsis.Pop(), u"3");
  EXPECT_FALSE(nsis.Run(dwNsisAddFinishOption, {u"Fifth", u"1"}));
  EXPECT_EQ(nsis.Pop(), u"-1");
  EXPECT_EQ(nsis.Pop(), std::nullopt);

  nsis.SetVariable(nsis::kLanguage, u"1031");
  ASSERT_TRUE(OpenForm());
  EXPECT_EQ(Get<TLabel>("Label121").Text(), u"Nightfall ausf\u00FChren");
  EXPECT_EQ(Get<TLabel>("Label122").Text(), u"Liesmich anzeigen");
  EXPECT_EQ(Get<TLabel>("Label123").Text(), u"Visit the website");

  EXPECT_TRUE(nsis.Run(dwNsisSetRestartNeeded, {u"1"}));
  func07(1);
  sim.Advance(400);
  Press("Switch4");
  Press("Switch7");
  struct Case {
    const char16_t* index;
    bool clean;
    const char16_t* pushed;
  };
  for (const Case c : {Case{u"0", true, u"1"}, Case{u"1", true, u"0"}, Case{u"2", true, u"0"},
                       Case{u"3", true, u"1"}, Case{u"4", false, u"-1"}, Case{u"-1", false, u"-1"},
                       Case{u"2147483647", false, u"-1"}, Case{u"one", false, u""}}) {
    EXPECT_EQ(nsis.Run(dwNsisIsFinishOptionChecked, {c.index}), c.clean) << Wide8(c.index);
    EXPECT_EQ(nsis.Pop(), c.pushed) << Wide8(c.index);
  }
  EXPECT_TRUE(nsis.Run(dwNsisIsRestartChosen, {}));
  EXPECT_EQ(nsis.Pop(), u"1");
  EXPECT_EQ(nsis.Pop(), std::nullopt);
  EXPECT_TRUE(sim.errors.empty());
}

}  // namespace
}  // namespace dw::testing

namespace dw::testing {
namespace {

// The brand from .onInit: kept before the form exists, on it when it opens; a refused value
// or an unknown key sets the error flag, pushes nothing, and the installer goes on.
TEST_F(NsisCommandsTest, SetStyleFromOnInitReachesTheFormAndRefusalsSetTheErrorFlag) {
  nsis.Arguments({u"untouched"});
  EXPECT_TRUE(nsis.Run(dwNsisSetStyle, {u"accent", u"#e07020"}));
  EXPECT_FALSE(nsis.Run(dwNsisSetStyle, {u"accent", u"#202020"}));
  EXPECT_FALSE(nsis.Run(dwNsisSetStyle, {u"accent", u"#E07"}));
  EXPECT_FALSE(nsis.Run(dwNsisSetStyle, {u"colour", u"#E07020"}));
  EXPECT_FALSE(nsis.Run(dwNsisSetStyle, {u"logo", u"/no/such/logo.png"}));
  EXPECT_TRUE(nsis.Run(dwNsisSetStyle, {u"logo", u""}));
  EXPECT_EQ(nsis.Pop(), u"untouched");
  EXPECT_FALSE(nsis.Run(dwNsisSetStyle, {u"accent"}));
  EXPECT_EQ(nsis.Pop(), std::nullopt);
  EXPECT_EQ(State().WizardForm, nullptr);

  ASSERT_TRUE(OpenForm());
  EXPECT_EQ(Form().StyleBook->style.accent, 0xFFE07020u);
  EXPECT_FALSE(nsis.Run(dwNsisSetStyle, {u"accent", u"#0000FF"}));
  EXPECT_EQ(Form().StyleBook->style.accent, 0xFFE07020u);
  EXPECT_TRUE(sim.errors.empty());
}

// The uninstaller's confirmation page opens the form in the uninstaller's face: the name it
// is given, the folder of $INSTDIR on the Confirmation page, $LANGUAGE and what un.onInit
// gave; it takes its one argument off the stack.
TEST_F(NsisCommandsTest, TheUninstallersConfirmationPageOpensTheUninstallersFace) {
  EXPECT_TRUE(nsis.Run(dwNsisSetText, {u"uninstall.confirmation.heading", u"REMOVE IT"}));
  nsis.SetVariable(nsis::kInstallDirectory, u"C:\\\u0416 Games\\Nightfall");
  nsis.SetVariable(nsis::kLanguage, u"1033");
  ASSERT_TRUE(nsis.Run(dwNsisOpenUninstaller, {u"Nightfall"}, reinterpret_cast<void*>(wizard)));
  sim.Advance(500);
  EXPECT_EQ(nsis.Pop(), std::nullopt);
  EXPECT_TRUE(Form().IsVisible());
  EXPECT_TRUE(State().Uninstaller);
  EXPECT_EQ(Get<TLabel>("Label128").Text(), u"C:\\\u0416 Games\\Nightfall");
  EXPECT_EQ(Get<TLabel>("Label53").Text(), u"Uninstall Nightfall");
  EXPECT_EQ(Get<TLabel>("Label56").Text(), u"REMOVE IT");
  EXPECT_EQ(NextButton().Text(), u"Uninstall");
  EXPECT_TRUE(sim.errors.empty());
  // No argument: refused with the error flag, and nothing opened twice.
  EXPECT_FALSE(nsis.Run(dwNsisOpenUninstaller, {}, reinterpret_cast<void*>(wizard)));
}

}  // namespace
}  // namespace dw::testing
