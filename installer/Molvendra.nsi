; The Windows installer of the 32-bit program, built by the Windows i686 build (installer/CMakeLists.txt):
;   makensis -DPROGRAM=Molvendra.exe -DICON=MAINICON.ico -DOUTFILE=Molvendra-Setup.exe Molvendra.nsi
; It puts the program under Program Files (the 32-bit one on 64-bit Windows), a Start-menu entry for
; every user and an uninstaller listed among Windows' installed programs. /S installs and uninstalls
; without a question.
Unicode true
SetCompressor /SOLID lzma

!ifndef VERSION
  !define VERSION "1.0"
!endif
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Molvendra"

Name "Molvendra"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Molvendra"
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "/oname=Molvendra.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Molvendra.lnk" "$INSTDIR\Molvendra.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Molvendra"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Molvendra.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Molvendra.lnk"
  Delete "$INSTDIR\Molvendra.exe"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
