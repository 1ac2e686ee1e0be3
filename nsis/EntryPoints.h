// Every entry point of the plug-in that the NSIS commands call, in one place. Each runs as
// the matching C export does (carried to the form's thread, nothing thrown past it) but
// answers false instead of raising the error to the host; the message is then
// dw::PendingErrorMessage().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SystemApi.h"

namespace dw::nsis {

bool FormCreated();
// func01.
bool CreateForm(WindowHandle wizard, WindowHandle next, WindowHandle browse);
// func02.
bool CloseForm();
// func03.
bool ShowForm();
// func05.
bool InstallReached();
// func07.
bool ShowOutcome(bool succeeded);
// The uninstaller's face, with the folder it removes.
bool BecomeUninstaller(const std::u16string& folder);
// func08.
bool SetNameAndSpace(const std::u16string& name, const std::u16string& requiredMegabytes);
// func09.
bool AddComponent(const std::u16string& path, std::int32_t itemValue, std::int32_t group,
                  bool unlisted);
// func10.
bool IsComponentSelected(const std::u16string& pathOrIndex, bool& selected);
// func11.
bool ShortcutSwitch(bool desktop, bool& on);
// dwIsTermsAccepted.
bool TermsAccepted(bool& accepted);
// func12.
bool AddSlide(const std::vector<std::uint8_t>& bytes);
// func14 (list 0) and func15 (list 1).
bool AddCredit(int list, const std::u16string& name);
// The host's Next button as the form clicks it, changed when the installer's way on is
// another of its buttons (after a failed installation: Cancel).
bool SetHostNextButton(WindowHandle button);
// The host's Next button was enabled or disabled (its directory check changed its mind):
// "Install" follows it.
bool HostNextChanged();

// dwSetDirectory and dwSetProgress (func04 and func06 with UTF-16 texts), dwSetText (false
// for an unknown key) and dwSetLanguage (the form's texts and language), and the terms
// page's text (the author's text of "terms.text").
bool SetDirectory(const std::u16string& directory);
bool SetProgress(const std::u16string& line1, const std::u16string& line2, std::int32_t done,
                 std::int32_t total);
bool SetText(const std::u16string& key, const std::u16string& text);
bool SetLanguage(std::int32_t languageId, bool rightToLeft);
bool SetTermsText(const std::u16string& text);
// dwSetStyle: false for an unknown key or a refused value, with the reason.
bool SetStyle(const std::u16string& key, const std::u16string& value);

// dwAddFinishOption (a label of the author's, or with a text key the catalogue's text in
// the form's language), dwIsFinishOptionChecked, dwSetRestartNeeded and dwIsRestartChosen.
bool AddFinishOption(const std::u16string& label, const std::string& key, bool checked,
                     std::int32_t& index);
bool IsFinishOptionChecked(std::int32_t index, std::int32_t& answer);
bool SetRestartNeeded(bool needed);
bool IsRestartChosen(bool& chosen);

}  // namespace dw::nsis
