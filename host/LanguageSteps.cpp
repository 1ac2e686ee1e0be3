// The automatic run of --lang N: the whole road in the form's language, each stage read
// through the form's accessible object and photographed (tests/e2e/check_language.py checks
// the names against the language file and the screenshots for the reading direction).
#include "host/AutoPilot.h"
#include "host/HostLog.h"
#include "host/HostWizard.h"
#include "host/ScreenReader.h"

namespace host {

namespace {

constexpr float kFormWidth = 854;
constexpr float kNextX = 772, kNextY = 488;  // Next / Install / Finish, left to right

std::function<bool()> Read(const char* stage) {
  return [stage] { return LogAccessibleTree(stage); };
}

}  // namespace

void AutoPilot::BuildLanguageSteps(bool mirrored) {
  // Right to left, Back and Next change sides.
  const float nextX = mirrored ? kFormWidth - kNextX : kNextX;
  Add(1200, "reader start", [] {
    StartScreenReader();
    return LogAccessibleTree("welcome");
  });
  AddScreenshot(0, "welcome");
  AddClick(300, "next to information", nextX, kNextY);
  AddClick(1000, "next to terms", nextX, kNextY);
  Add(1000, "terms", Read("terms"));
  AddClick(100, "next to destination", nextX, kNextY);
  Add(1000, "destination", Read("destination"));
  AddScreenshot(0, "destination");
  AddClick(100, "install", nextX, kNextY);
  Add(100, "installation half done",
      [] { return Wizard().installing && Wizard().installPercent >= 50; });
  Add(1200, "installing", Read("installing"));
  AddScreenshot(0, "installing");
  Add(100, "installation done", [] { return Wizard().installed; });
  Add(1200, "finished", Read("finished"));
  AddScreenshot(0, "finished");
  AddClick(300, "finish", nextX, kNextY);
  Add(5000, "wizard should have ended", [] {
    Log("host: the wizard did not end after Finish");
    PostQuitMessage(2);
    return true;
  });
}

}  // namespace host
