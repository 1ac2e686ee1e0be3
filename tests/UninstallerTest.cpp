// The uninstaller's face with a scripted host: three stages (Confirmation, Uninstallation,
// Finalisation) over the installer's pages, "Uninstall" where Next stands, the folder that
// will be removed, the uninstaller's words on every page, the host's Next clicked as for an
// installation, and Escape or the close button asking the host to close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "form/Texts.h"
#include "tests/ScriptedHost.h"
#include "toolkit/Accessibility.h"
#include "uninstall/UninstallFace.h"

namespace dw::testing {
namespace {

constexpr int kConfirmation = 0;
constexpr int kUninstallation = 3;
constexpr int kFinalisation = 4;
const std::u16string kFolder = u"C:\\Games\\Nightfall";

class UninstallerTest : public ScriptedHostTest {
 protected:
  // As the NSIS adapter opens the uninstaller: the form, the name, the face, then shown.
  void StartUninstaller() {
    func01(AsHwnd(wizard), AsHwnd(next), 0);
    func08(HostText(u"Nightfall").get(), HostText(u"0").get());
    BecomeUninstaller(kFolder);
    func03();
    sim.Advance(500);
  }
  bool Shows(const char* name) { return Get<Control>(name).IsShowing(); }
  std::u16string TextOf(const char* label) { return Get<TLabel>(label).Text(); }
  int HostMessages(unsigned message) {
    int count = 0;
    for (const auto& sent : sim.MessagesTo(wizard)) count += sent.message == message ? 1 : 0;
    return count;
  }
  std::vector<std::u16string> ReadNames() {
    std::vector<std::u16string> names;
    AccessibleSource* source = sim.LastFormWindow()->RequestAccessible();
    if (source == nullptr) return names;
    for (const AccessibleElement& e : source->Elements()) names.push_back(e.name);
    return names;
  }
  static bool Has(const std::vector<std::u16string>& names, const std::u16string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

// The whole road: Confirmation with its folder and "Uninstall", straight on to
// Uninstallation (Information and Configuration never entered), the host's Next clicked
// until it is uninstalling, the outcome, and "Finish" clicking the host once it has arrived.
TEST_F(UninstallerTest, ConfirmationUninstallationFinalisation) {
  StartUninstaller();
  // Confirmation.
  EXPECT_EQ(Stages().TabIndex(), kConfirmation);
  EXPECT_EQ(TextOf("Label9"), u"Confirmation");
  EXPECT_EQ(TextOf("Label16"), u"Uninstallation");
  EXPECT_EQ(TextOf("Label17"), u"Finalisation");
  EXPECT_FALSE(Shows("Label10"));
  EXPECT_FALSE(Shows("Label15"));
  EXPECT_EQ(TextOf("Label53"), u"Uninstall Nightfall");
  EXPECT_EQ(TextOf("Label58"), u"Nightfall will be removed from this folder:");
  EXPECT_TRUE(Shows("Label128"));
  EXPECT_EQ(TextOf("Label128"), kFolder);
  EXPECT_EQ(TextOf("Label11"), u"\u25CF Close Nightfall before you continue.");
  EXPECT_FALSE(Shows("Label12"));
  EXPECT_FALSE(Back().Enabled());
  EXPECT_TRUE(NextButton().Enabled());
  EXPECT_EQ(NextButton().Text(), u"Uninstall");
  EXPECT_EQ(HighlightedStages(), std::vector<int>{kConfirmation});
  EXPECT_TRUE(NextMessages().empty());

  std::vector<int> stagesEntered;
  auto& stages = Stages();
  stages.OnChange = [&, bound = stages.OnChange](Component* sender) {
    stagesEntered.push_back(stages.TabIndex());
    bound(sender);
  };
  int stageAtFirstClick = -1;
  onNextClick = [&](int click) {
    if (click == 1) stageAtFirstClick = Stages().TabIndex();
    if (click == 2) {
      func05();
      func06("Removing files", "C:\\Games\\Nightfall\\data1.pak", 40, 100);
    }
  };
  Press("Button3");
  sim.Advance(400);
  EXPECT_EQ(stagesEntered, std::vector<int>{kUninstallation});
  EXPECT_EQ(stageAtFirstClick, kUninstallation);
  EXPECT_EQ(nextClicks, 2);
  EXPECT_EQ(TextOf("Label40"), u"Uninstalling Nightfall");
  EXPECT_EQ(TextOf("Label39"), u"UNINSTALLATION DETAILS");
  EXPECT_EQ(TextOf("Label42"), u"Removing files");
  EXPECT_FALSE(Back().Enabled());
  EXPECT_FALSE(NextButton().Enabled());
  // The header: the Uninstallation name at the strip's edge, only Confirmation before it.
  EXPECT_FLOAT_EQ(HeaderMargin(), -(StageLabel(0).Width() + StageLabel(0).Margins().Right));
  EXPECT_EQ(HighlightedStages(), std::vector<int>{kUninstallation});

  func07(1);
  sim.Advance(400);
  EXPECT_EQ(Stages().TabIndex(), kFinalisation);
  EXPECT_EQ(TextOf("Label47"), u"Finishing uninstallation");
  EXPECT_EQ(TextOf("Label67"), u"Nightfall has been removed from your computer.");
  EXPECT_TRUE(Shows("Label68"));
  for (const char* tip : {"Label69", "Label70", "Label71"}) EXPECT_FALSE(Shows(tip)) << tip;
  EXPECT_EQ(NextButton().Text(), u"Finish");
  EXPECT_FLOAT_EQ(HeaderMargin(), -(StageLabel(0).Width() + StageLabel(0).Margins().Right +
                                    StageLabel(3).Width() + StageLabel(3).Margins().Right));
  Press("Button3");
  sim.Advance(100);
  EXPECT_EQ(nextClicks, 3);
}

// The failure page speaks of the removal, with the guide's two tips the uninstaller has.
TEST_F(UninstallerTest, FailureSaysWhatWasNotRemoved) {
  StartUninstaller();
  onNextClick = [](int) { func05(); };
  Press("Button3");
  sim.Advance(400);
  func07(0);
  sim.Advance(400);
  EXPECT_EQ(Outcome().TabIndex(), 1);
  EXPECT_EQ(TextOf("Label51"), u"Nightfall could not be removed completely.");
  EXPECT_EQ(TextOf("Label52"), u"GUIDE FOR REMOVAL");
  EXPECT_EQ(TextOf("Label59"),
            u"\u25CF Close Nightfall and the programs that use its files, then uninstall again.");
  EXPECT_TRUE(Shows("Label60"));
  EXPECT_FALSE(Shows("Label61"));
}

// Escape and the close button on Confirmation ask the host to close (NSIS's uninstaller then
// ends without removing anything); neither clicks the host's Next. Enter is "Uninstall".
TEST_F(UninstallerTest, EscapeAndCloseAskTheHostAndEnterUninstalls) {
  StartUninstaller();
  Form().KeyDown(Key::Escape, {});
  Press("Rectangle3");
  EXPECT_EQ(HostMessages(win::kWmClose), 2);
  EXPECT_TRUE(NextMessages().empty());
  EXPECT_EQ(Stages().TabIndex(), kConfirmation);

  onNextClick = [](int) { func05(); };
  Form().KeyDown(Key::Enter, {});
  sim.Advance(400);
  EXPECT_EQ(Stages().TabIndex(), kUninstallation);
  EXPECT_EQ(nextClicks, 1);
}

// What a screen reader reads: the uninstaller's words, the current stage's name only, the
// button as "Uninstall", the folder whole however long; the ring by its own name.
TEST_F(UninstallerTest, TheScreenReaderReadsTheUninstallersWords) {
  const std::u16string longFolder = u"C:\\" + std::u16string(300, u'x') + u"\\Nightfall";
  func01(AsHwnd(wizard), AsHwnd(next), 0);
  func08(HostText(u"Nightfall").get(), HostText(u"0").get());
  BecomeUninstaller(longFolder);
  func03();
  sim.Advance(500);
  std::vector<std::u16string> names = ReadNames();
  for (const char16_t* name :
       {u"Confirmation", u"Uninstall Nightfall", u"READY TO UNINSTALL", u"Uninstall"}) {
    EXPECT_TRUE(Has(names, name)) << ::testing::PrintToString(std::u16string(name));
  }
  EXPECT_TRUE(Has(names, longFolder));
  for (const char16_t* name : {u"Welcome", u"Information", u"Next", u"Uninstallation"}) {
    EXPECT_FALSE(Has(names, name)) << ::testing::PrintToString(std::u16string(name));
  }
  // One line on the page, ending with an ellipsis.
  const TLabel& folder = Get<TLabel>("Label128");
  EXPECT_LE(folder.Height(), 24.f);

  onNextClick = [](int) { func05(); };
  Press("Button3");
  sim.Advance(400);
  names = ReadNames();
  EXPECT_TRUE(Has(names, u"Uninstallation progress"));
  EXPECT_FALSE(Has(names, u"Installation progress"));
}

// The author's words and a restart: SetText reaches the uninstaller's keys, the restart
// line speaks of the removal, and the language chosen shows on every stage.
TEST_F(UninstallerTest, AuthorsTextsRestartAndLanguage) {
  dwSetText(L"uninstall.button", L"Remove <AppName>");
  dwSetRestartNeeded(1);
  StartUninstaller();
  EXPECT_EQ(NextButton().Text(), u"Remove Nightfall");
  onNextClick = [](int) { func05(); };
  Press("Button3");
  sim.Advance(400);
  func07(1);
  sim.Advance(400);
  EXPECT_TRUE(Shows("Label125"));
  EXPECT_EQ(TextOf("Label125"),
            u"Your computer must be restarted to complete the removal of Nightfall.");
  dwSetText(L"uninstall.button", nullptr);

  // German: the texts follow, the header keeps its three stages.
  dwSetLanguage(0x0407);
  sim.Advance(400);
  EXPECT_EQ(TextOf("Label17"), State().Texts.Text("stage.finalisation"));
  EXPECT_EQ(TextOf("Label67"),
            ReplaceAppName(State().Texts.Text("uninstall.success.result"), u"Nightfall"));
  EXPECT_NE(TextOf("Label67"), u"Nightfall has been removed from your computer.");
  EXPECT_FALSE(Shows("Label10"));
  EXPECT_FLOAT_EQ(HeaderMargin(), -(StageLabel(0).Width() + StageLabel(0).Margins().Right +
                                    StageLabel(3).Width() + StageLabel(3).Margins().Right));
}

}  // namespace
}  // namespace dw::testing
