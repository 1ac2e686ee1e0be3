; A test installer in three languages: English, German and Arabic (right to left), chosen
; with /LANG=1033, /LANG=1031 or /LANG=1025 on the command line. The form's pages from
; Duskwizard.nsh follow NSIS's $LANGUAGE.
; Build: makensis -DOUTFILE=setup.exe languages-setup.nsi, with the plug-in and include
; folders given by !addplugindir and !addincludedir.
Unicode true
ManifestDPIAware true
!include FileFunc.nsh
!include Duskwizard.nsh

Name "Languages Test"
OutFile "${OUTFILE}"
InstallDir "$TEMP\Languages Test"
RequestExecutionLevel user

!insertmacro DUSKWIZARD_PAGES

LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\German.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Arabic.nlf"

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/LANG=" $1
  IfErrors +2
  StrCpy $LANGUAGE $1
FunctionEnd

Section "Program files"
  SetOutPath "$INSTDIR"
  File "${__FILE__}"
SectionEnd
