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
; The commands for the rest (texts, licence, slides, credits, components) are in
; Docs/Duskwizard/readme.md.

!ifndef DUSKWIZARD_NSH_INCLUDED
!define DUSKWIZARD_NSH_INCLUDED

!ifndef NSIS_UNICODE
  !error "Duskwizard needs a Unicode installer: put 'Unicode true' before '!include Duskwizard.nsh'."
!endif

!macro DUSKWIZARD_PAGES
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
    ClearErrors
    Duskwizard::OpenForm "$(^Name)" $1
    Pop $2
    Pop $1
    Pop $0
  FunctionEnd

  Function Duskwizard.InstallingShow
    Duskwizard::Installing
  FunctionEnd
!macroend

!endif ; DUSKWIZARD_NSH_INCLUDED
