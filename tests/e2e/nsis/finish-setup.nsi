; A test installer for the success page's options: DUSKWIZARD_FINISH_RUN starts a program
; that writes a marker file (cmd.exe, with its parameters), DUSKWIZARD_FINISH_README opens
; the readme the section writes. Command line: /REBOOT sets NSIS's reboot flag in the
; section; /MISSING makes the program to run one that does not exist.
; Build: makensis -DOUTFILE=setup.exe finish-setup.nsi, with the plug-in and include
; folders given by !addplugindir and !addincludedir.
Unicode true
ManifestDPIAware true
!include FileFunc.nsh
!include LogicLib.nsh
!include Duskwizard.nsh

Name "Finish Test"
OutFile "${OUTFILE}"
InstallDir "$TEMP\FinishTest"
RequestExecutionLevel user

Var Program
!define DUSKWIZARD_FINISH_RUN "$Program"
!define DUSKWIZARD_FINISH_RUN_PARAMETERS '/c echo ran> "$INSTDIR\marker.txt"'
!define DUSKWIZARD_FINISH_README "$INSTDIR\readme.txt"
!insertmacro DUSKWIZARD_PAGES

Function .onInit
  StrCpy $Program "$SYSDIR\cmd.exe"
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/MISSING" $1
  ${IfNot} ${Errors}
    StrCpy $Program "$INSTDIR\no-such-program.exe"
  ${EndIf}
FunctionEnd

Section "Program files"
  SetOutPath "$INSTDIR"
  FileOpen $2 "$INSTDIR\readme.txt" w
  FileWrite $2 "Read me."
  FileClose $2
  DetailPrint "The readme is written"
  Sleep 500
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REBOOT" $1
  ${IfNot} ${Errors}
    SetRebootFlag true
  ${EndIf}
SectionEnd
