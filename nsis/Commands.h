// The NSIS plug-in commands of duskwizard.dll (Duskwizard::SetText ...). Each has NSIS's
// plug-in signature; nsis/duskwizard-nsis.def names them for NSIS. No exception leaves a
// command: a failure sets NSIS's error flag, writes its message to the installer's log of
// details (where it has one) and, for a command with a result, pushes an empty text.
#pragma once

#include "nsis/NsisAbi.h"

#define DW_NSIS_COMMAND(name)                                                \
  void DW_NSIS_CDECL name(void* parent, int stringSize, char16_t* variables, \
                          dw::nsis::StackEntry** stackTop, dw::nsis::ExtraParameters* extra)

extern "C" {
// For authors: each usable from .onInit on.
DW_NSIS_COMMAND(dwNsisSetText);                // SetText key text
DW_NSIS_COMMAND(dwNsisSetLanguage);            // SetLanguage langid
DW_NSIS_COMMAND(dwNsisSetLicense);             // SetLicense file
DW_NSIS_COMMAND(dwNsisAddSlide);               // AddSlide file
DW_NSIS_COMMAND(dwNsisAddCredit);              // AddCredit 1|2 line
DW_NSIS_COMMAND(dwNsisAddComponent);           // AddComponent path level group unlisted
DW_NSIS_COMMAND(dwNsisIsComponentSelected);    // IsComponentSelected path|index -> 1|0
DW_NSIS_COMMAND(dwNsisIsShortcutSelected);     // IsShortcutSelected desktop|other -> 1|0
DW_NSIS_COMMAND(dwNsisAddFinishOption);        // AddFinishOption label 0|1 -> index|-1
DW_NSIS_COMMAND(dwNsisIsFinishOptionChecked);  // IsFinishOptionChecked index -> 1|0|-1
DW_NSIS_COMMAND(dwNsisSetRestartNeeded);       // SetRestartNeeded 0|1
DW_NSIS_COMMAND(dwNsisIsRestartChosen);        // IsRestartChosen -> 1|0
DW_NSIS_COMMAND(dwNsisSetStyle);               // SetStyle key value
DW_NSIS_COMMAND(dwNsisIsTermsAccepted);        // IsTermsAccepted -> 1|0
// For Duskwizard.nsh's finish defines: an option whose label is a text of the form's.
DW_NSIS_COMMAND(dwNsisAddTextFinishOption);  // AddTextFinishOption key 0|1 -> index|-1
// For Duskwizard.nsh's page callbacks.
DW_NSIS_COMMAND(dwNsisOpenForm);         // directory page shown: OpenForm name requiredKB
DW_NSIS_COMMAND(dwNsisInstalling);       // installing page shown (the uninstaller's too)
DW_NSIS_COMMAND(dwNsisOpenUninstaller);  // uninstaller's confirm page shown: OpenUninstaller name
}
