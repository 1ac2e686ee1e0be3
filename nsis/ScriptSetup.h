// What a script gives before the form exists (from .onInit): kept in order and handed to
// the form when the directory page opens it.
#pragma once

#include <functional>
#include <string>

namespace dw::nsis {

// A step that hands something to the form; false when the form refused it.
using SetupStep = std::function<bool()>;

// Runs step now when the form exists, else keeps it for OpenedForm (and answers true).
bool WhenFormExists(SetupStep step);
// Runs the kept steps in order, each once. False when any failed; every step runs.
bool RunKeptSteps();
// Forgets the kept steps (tests).
void ForgetKeptSteps();

// The language the script chose with SetLanguage, which NSIS's own then does not replace.
bool LanguageChosen();
void SetLanguageChosen(bool chosen);

}  // namespace dw::nsis
