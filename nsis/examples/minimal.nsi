; The smallest installer with the Duskwizard face.
Unicode true
ManifestDPIAware true
!include Duskwizard.nsh
Name "Duskwizard Example"
OutFile "duskwizard-minimal-setup.exe"
InstallDir "$LOCALAPPDATA\Duskwizard Example"
RequestExecutionLevel user
!insertmacro DUSKWIZARD_PAGES
Section "Program files"
  SetOutPath "$INSTDIR"
  File "${__FILE__}"
  DetailPrint "Done."
SectionEnd
