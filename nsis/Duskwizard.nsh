; Duskwizard.nsh - the Duskwizard setup face for NSIS installers.
;
;   Unicode true
;   !include Duskwizard.nsh
;   ...
;   !insertmacro DUSKWIZARD_PAGES   ; in place of your Page commands
;
; The form then is the whole wizard: it takes the application's name from Name, the folder
; from $INSTDIR (Browse opens NSIS's own folder dialog, .onVerifyInstDir still decides), the
; required space from the sections NSIS would install, the language from $LANGUAGE, and it
; shows NSIS's progress and detail lines while the sections run, then their outcome.
; "Finish" ends the installer; a silent installer (/S) shows nothing.
; Before the macro, two defines add the most common options of the success page (on at
; first; nothing is started in a silent install or after a failure):
;   !define DUSKWIZARD_FINISH_RUN "$INSTDIR\acme.exe"   ; "Run <name>", started on Finish
;   !define DUSKWIZARD_FINISH_RUN_PARAMETERS "/welcome"  ; optional
;   !define DUSKWIZARD_FINISH_README "$INSTDIR\readme.txt" ; "Show the readme"
; When the sections set NSIS's reboot flag, the success page offers restarting now or
; later; "Finish" with "now" restarts the machine as Reboot does.
; The uninstaller in the same face: in place of your UninstPage commands,
;   !insertmacro DUSKWIZARD_UNPAGES
; gives it three stages: Confirmation (the name, the folder that will be removed, an
; "Uninstall" button; closing the window or Esc there removes nothing), Uninstallation (the
; uninstaller's progress and detail lines) and Finalisation ("Finish" ends it). /S uninstalls
; without a window.
; The commands for the rest (texts, licence, slides, credits, components) are in
; Docs/Duskwizard/readme.md.

!ifndef DUSKWIZARD_NSH_INCLUDED
!define DUSKWIZARD_NSH_INCLUDED

!ifndef NSIS_UNICODE
  !error "Duskwizard needs a Unicode installer: put 'Unicode true' before '!include Duskwizard.nsh'."
!endif

!macro DUSKWIZARD_PAGES
  !ifdef __SECTION__
    !error "DUSKWIZARD_PAGES belongs outside sections and functions, where Page commands stand."
  !endif
  !ifdef __FUNCTION__
    !error "DUSKWIZARD_PAGES belongs outside sections and functions, where Page commands stand."
  !endif
  !ifdef DUSKWIZARD_PAGES_INSERTED
    !error "DUSKWIZARD_PAGES is inserted twice: insert it once, in place of all your Page commands."
  !endif
  !define DUSKWIZARD_PAGES_INSERTED

  ; Two pages, one after the other, so that no other page can stand between them: the form
  ; shows every one of its stages on NSIS's directory page and clicks Next only to install
  ; (to the installing page) and to finish. A page declared before the macro shows before
  ; the form opens; one declared after it shows once "Finish" has closed the form (the
  ; form closes when NSIS takes its installing page away).
  Page directory "" Duskwizard.DirectoryShow
  Page instfiles "" Duskwizard.InstallingShow
  ; Never shown: reached by "Finish" after a successful installation (NSIS runs the
  ; installing page's leave function as soon as the sections end, before "Finish"), it does
  ; what the success page's choices ask for and lets the installer end.
  Page custom Duskwizard.Finished

  ; The success page's options of the two defines, added once (the directory page may show
  ; again) and read when "Finish" reaches Duskwizard.Finished.
  !ifdef DUSKWIZARD_FINISH_RUN
    Var Duskwizard.RunOption
  !endif
  !ifdef DUSKWIZARD_FINISH_README
    Var Duskwizard.ReadmeOption
  !endif

  Function Duskwizard.DirectoryShow
    Push $0
    Push $1
    Push $2
    ; The sizes (kilobytes) of the sections NSIS would install, as its own page adds them.
    StrCpy $0 0
    StrCpy $1 0
    duskwizard_next_section:
      ClearErrors
      SectionGetFlags $0 $2
      IfErrors duskwizard_sections_counted
      ; Selected (1), and neither a group's start (2) nor its end (4).
      IntOp $2 $2 & 7
      IntCmp $2 1 0 duskwizard_skip_section duskwizard_skip_section
      SectionGetSize $0 $2
      IntOp $1 $1 + $2
    duskwizard_skip_section:
      IntOp $0 $0 + 1
      Goto duskwizard_next_section
    duskwizard_sections_counted:
    !ifdef DUSKWIZARD_FINISH_RUN
      StrCmp $Duskwizard.RunOption "" 0 duskwizard_run_added
        Duskwizard::AddTextFinishOption finish.run 1
        Pop $Duskwizard.RunOption
      duskwizard_run_added:
    !endif
    !ifdef DUSKWIZARD_FINISH_README
      StrCmp $Duskwizard.ReadmeOption "" 0 duskwizard_readme_added
        Duskwizard::AddTextFinishOption finish.readme 1
        Pop $Duskwizard.ReadmeOption
      duskwizard_readme_added:
    !endif
    ClearErrors
    Duskwizard::OpenForm "$(^Name)" $1
    Pop $2
    Pop $1
    Pop $0
  FunctionEnd

  Function Duskwizard.InstallingShow
    Duskwizard::Installing
  FunctionEnd

  ; "Finish" after a successful installation (a failed one ends through Cancel, and a silent
  ; one shows no pages): what the user left switched on is done, then the restart if chosen.
  Function Duskwizard.Finished
    Push $0
    !ifdef DUSKWIZARD_FINISH_RUN
      Duskwizard::IsFinishOptionChecked $Duskwizard.RunOption
      Pop $0
      StrCmp $0 1 0 duskwizard_run_done
        ClearErrors
        !ifdef DUSKWIZARD_FINISH_RUN_PARAMETERS
          Exec '"${DUSKWIZARD_FINISH_RUN}" ${DUSKWIZARD_FINISH_RUN_PARAMETERS}'
        !else
          Exec '"${DUSKWIZARD_FINISH_RUN}"'
        !endif
        IfErrors 0 duskwizard_run_done
          DetailPrint "Duskwizard: ${DUSKWIZARD_FINISH_RUN} could not be started."
      duskwizard_run_done:
    !endif
    !ifdef DUSKWIZARD_FINISH_README
      Duskwizard::IsFinishOptionChecked $Duskwizard.ReadmeOption
      Pop $0
      StrCmp $0 1 0 duskwizard_readme_done
        ClearErrors
        ExecShell "open" "${DUSKWIZARD_FINISH_README}"
        IfErrors 0 duskwizard_readme_done
          DetailPrint "Duskwizard: ${DUSKWIZARD_FINISH_README} could not be opened."
      duskwizard_readme_done:
    !endif
    ; NSIS's reboot flag (or Duskwizard::SetRestartNeeded) offered the choice.
    Duskwizard::IsRestartChosen
    Pop $0
    StrCmp $0 1 0 duskwizard_no_restart
      Pop $0
      Reboot
    duskwizard_no_restart:
    Pop $0
    ; Nothing to show: on to the author's next page, or the installer ends.
    Abort
  FunctionEnd
!macroend

!macro DUSKWIZARD_UNPAGES
  !ifdef __SECTION__
    !error "DUSKWIZARD_UNPAGES belongs outside sections and functions, where UninstPage commands stand."
  !endif
  !ifdef __FUNCTION__
    !error "DUSKWIZARD_UNPAGES belongs outside sections and functions, where UninstPage commands stand."
  !endif
  !ifdef DUSKWIZARD_UNPAGES_INSERTED
    !error "DUSKWIZARD_UNPAGES is inserted twice: insert it once, in place of all your UninstPage commands."
  !endif
  !define DUSKWIZARD_UNPAGES_INSERTED

  ; As for the installer: the form shows Confirmation on NSIS's confirmation page and clicks
  ; Next ("Uninstall") to reach the uninstalling page, and once more on "Finish".
  UninstPage uninstConfirm "" un.Duskwizard.ConfirmShow
  UninstPage instfiles "" un.Duskwizard.UninstallingShow
  ; Never shown: reached by "Finish" after the Uninstall section; the restart if chosen.
  UninstPage custom un.Duskwizard.Finished

  Function un.Duskwizard.ConfirmShow
    ClearErrors
    Duskwizard::OpenUninstaller "$(^Name)"
  FunctionEnd

  Function un.Duskwizard.UninstallingShow
    Duskwizard::Installing
  FunctionEnd

  Function un.Duskwizard.Finished
    Push $0
    ; NSIS's reboot flag, set by the Uninstall section, offered the choice.
    Duskwizard::IsRestartChosen
    Pop $0
    StrCmp $0 1 0 duskwizard_no_restart
      Pop $0
      Reboot
    duskwizard_no_restart:
    Pop $0
    Abort
  FunctionEnd
!macroend

!endif ; DUSKWIZARD_NSH_INCLUDED
