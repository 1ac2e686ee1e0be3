/*
 * Keeps early setup steps in one process-wide list, beside the language-chosen flag.
 */
#include "nsis/ScriptSetup.h"

#include <utility>
#include <vector>

#include "nsis/EntryPoints.h"

namespace dw::nsis {

namespace {

std::vector<SetupStep>& KeptSteps() {
  static std::vector<SetupStep>* const steps = new std::vector<SetupStep>;
  return *steps;
}

bool language_chosen = false;

}  // namespace

bool WhenFormExists(SetupStep step) {
  if (FormCreated()) return step();
  KeptSteps().push_back(std::move(step));
  return true;
}

bool RunKeptSteps() {
  // Taken out first: a step may nest a command that keeps another.
  std::vector<SetupStep> steps = std::move(KeptSteps());
  // A moved-from vector's contents are unspecified, so it is emptied; steps kept while these run
  // wait there for a later call.
  KeptSteps().clear();
  bool allDone = true;
  // The step runs before the &&, so a failure skips none after it.
  for (SetupStep& step : steps) allDone = step() && allDone;
  return allDone;
}

void ForgetKeptSteps() {
  KeptSteps().clear();
  language_chosen = false;
}

bool LanguageChosen() {
  return language_chosen;
}

void SetLanguageChosen(bool chosen) {
  language_chosen = chosen;
}

}  // namespace dw::nsis
