; A test installer for the NSIS commands: the form's pages from Duskwizard.nsh, a licence
; from a UTF-8 file that the user must accept, two components the user may untick, and a
; section that extracts files and prints details over a few seconds. Command line: /FAIL
; makes the section abort; /REFUSE makes .onVerifyInstDir refuse the default folder (any
; other is taken).
; Build: makensis -DLICENCE=file -DOUTFILE=setup.exe commands-setup.nsi, with the plug-in and
; include folders given by !addplugindir and !addincludedir.
Unicode true
ManifestDPIAware true
!include FileFunc.nsh
!include LogicLib.nsh
!include Duskwizard.nsh

Name "Commands Test"
OutFile "${OUTFILE}"
InstallDir "$TEMP\Commands Test"
RequestExecutionLevel user

!insertmacro DUSKWIZARD_PAGES

Function .onInit
  InitPluginsDir
  File "/oname=$PLUGINSDIR\licence.txt" "${LICENCE}"
  Duskwizard::SetLicense "$PLUGINSDIR\licence.txt"
  Duskwizard::AddComponent "Program files" 1 0 0
  Duskwizard::AddComponent "Extras" 2 0 0
FunctionEnd

Function .onVerifyInstDir
  Push $0
  Push $1
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REFUSE" $1
  StrCpy $0 ""
  ${IfNot} ${Errors}
  ${AndIf} $INSTDIR == "$TEMP\Commands Test"
    StrCpy $0 refused
  ${EndIf}
  Pop $1
  ${If} $0 == refused
    Pop $0
    Abort
  ${EndIf}
  Pop $0
FunctionEnd

; One step of the section, written out six times rather than looped: NSIS's progress bar
; counts the instructions as written.
!macro Part N
  DetailPrint "Copying part ${N} of 6"
  Sleep 700
  File "/oname=part${N}.txt" "${LICENCE}"
!macroend

Section "Program files"
  SetOutPath "$INSTDIR"
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/FAIL" $1
  ${IfNot} ${Errors}
    DetailPrint "Failing on purpose"
    Sleep 1500
    Abort "The test installation failed."
  ${EndIf}
  !insertmacro Part 1
  !insertmacro Part 2
  !insertmacro Part 3
  !insertmacro Part 4
  !insertmacro Part 5
  !insertmacro Part 6
  ; What the user left ticked on the form.
  Duskwizard::IsComponentSelected "Extras"
  Pop $0
  ${If} $0 == 1
    File "/oname=extras.txt" "${LICENCE}"
  ${EndIf}
  Duskwizard::IsComponentSelected "Program files"
  Pop $0
  ${If} $0 == 1
    File "/oname=program.txt" "${LICENCE}"
  ${EndIf}
SectionEnd
