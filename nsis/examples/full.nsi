; An installer that uses every command of the Duskwizard plug-in. Build it with makensis
; from this folder (it takes licence.txt from here and two pictures from NSIS's own).
Unicode true
ManifestDPIAware true
!include LogicLib.nsh
!include Duskwizard.nsh

Name "Duskwizard Full Example"
OutFile "duskwizard-full-setup.exe"
InstallDir "$LOCALAPPDATA\Duskwizard Full Example"
RequestExecutionLevel user

; For right-to-left languages the form mirrors itself, as NSIS's own pages do.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\German.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Arabic.nlf"

; The success page's options: run the program and show the readme (both on at first).
!define DUSKWIZARD_FINISH_RUN "$SYSDIR\notepad.exe"
!define DUSKWIZARD_FINISH_RUN_PARAMETERS '"$INSTDIR\licence.txt"'
!define DUSKWIZARD_FINISH_README "$INSTDIR\licence.txt"
!insertmacro DUSKWIZARD_PAGES
; The uninstaller in the same face.
!insertmacro DUSKWIZARD_UNPAGES

!define REGISTRY_KEY "Software\Duskwizard Full Example"

Function .onInit
  InitPluginsDir
  ; The form's language; without this line it follows $LANGUAGE.
  Duskwizard::SetLanguage $LANGUAGE
  ; Any text of the form, by its key.
  Duskwizard::SetText "Label25" "Licence"
  ; The author's brand: an accent colour and a logo in the title bar.
  Duskwizard::SetStyle accent "#E07020"
  File "/oname=$PLUGINSDIR\logo.bmp" "${NSISDIR}\Contrib\Graphics\Header\nsis3-metro.bmp"
  Duskwizard::SetStyle logo "$PLUGINSDIR\logo.bmp"
  ; The terms page's text, from a file.
  File "/oname=$PLUGINSDIR\licence.txt" "licence.txt"
  Duskwizard::SetLicense "$PLUGINSDIR\licence.txt"
  ; Slides behind the form, from picture files.
  File "/oname=$PLUGINSDIR\slide1.bmp" "${NSISDIR}\Contrib\Graphics\Wizard\nsis3-grey.bmp"
  File "/oname=$PLUGINSDIR\slide2.bmp" "${NSISDIR}\Contrib\Graphics\Wizard\llama.bmp"
  Duskwizard::AddSlide "$PLUGINSDIR\slide1.bmp"
  Duskwizard::AddSlide "$PLUGINSDIR\slide2.bmp"
  ; Credit lines: list 1 (under "Translators") and list 2 (under "Editor And Tester").
  Duskwizard::AddCredit 1 "Example Translator"
  Duskwizard::AddCredit 2 "The Duskwizard developers"
  ; Components: path, value, group (0: a check box), unlisted (1 keeps it off the list).
  Duskwizard::AddComponent "Program files" 1 0 0
  Duskwizard::AddComponent "Program files>Help" 2 0 0
  ; One more option of the success page, read back in .onInstSuccess.
  Duskwizard::AddFinishOption "Open the website of <AppName>" 0
  Pop $1
  ; Every command sets the error flag when it fails; the installer goes on.
  ${If} ${Errors}
    MessageBox MB_OK "The setup face could not take everything it was given."
  ${EndIf}
FunctionEnd

Section "Program files"
  SetOutPath "$INSTDIR"
  File "licence.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The uninstaller speaks the language the installer spoke.
  WriteRegStr HKCU "${REGISTRY_KEY}" "Language" $LANGUAGE
  ; The user's choices on the form, as 1 or 0.
  Duskwizard::IsComponentSelected "Program files>Help"
  Pop $0
  ${If} $0 == 1
    DetailPrint "Installing the help"
  ${EndIf}
  Duskwizard::IsShortcutSelected desktop
  Pop $0
  ${If} $0 == 1
    CreateShortcut "$DESKTOP\Duskwizard Full Example.lnk" "$INSTDIR\licence.txt"
  ${EndIf}
  Duskwizard::IsShortcutSelected other
  Pop $0
  ${If} $0 == 1
    CreateShortcut "$SMPROGRAMS\Duskwizard Full Example.lnk" "$INSTDIR\licence.txt"
  ${EndIf}
SectionEnd

Function .onInstSuccess
  Duskwizard::IsFinishOptionChecked $1
  Pop $0
  ${If} $0 == 1
    ExecShell "open" "https://example.org/"
  ${EndIf}
FunctionEnd

Function un.onInit
  ReadRegStr $0 HKCU "${REGISTRY_KEY}" "Language"
  ${If} $0 != ""
    StrCpy $LANGUAGE $0
  ${EndIf}
  ; The brand again: the uninstaller is a program of its own.
  Duskwizard::SetStyle accent "#E07020"
FunctionEnd

Section "Uninstall"
  Delete "$INSTDIR\licence.txt"
  Delete "$DESKTOP\Duskwizard Full Example.lnk"
  Delete "$SMPROGRAMS\Duskwizard Full Example.lnk"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${REGISTRY_KEY}"
SectionEnd
