; The Windows installer of the 32-bit program, built by the Windows i686 build (installer/CMakeLists.txt):
;   makensis -DPROGRAM=Molvendra.exe -DICON=MAINICON.ico -DNOTICES=NOTICES.txt -DOUTFILE=Molvendra-Setup.exe Molvendra.nsi
; It puts the program and its licences and notices (NOTICES.txt) under Program Files (the 32-bit one on 64-bit Windows), a Start-menu entry for
; every user and an uninstaller listed among Windows' installed programs. /S installs and uninstalls
; without a question.
;
; Neither replaces nor removes a running program: with pages they ask the user to close it and try
; again; silent, or when the user gives up, they change nothing and end with error level 2.
Unicode true
SetCompressor /SOLID lzma
; The files' times are not stored, so that the installer holds nothing of the moment of its build:
; they are installed with the time of their installation.
SetDateSave off
; A file that cannot be written fails the installation rather than being skipped.
AllowSkipFiles off

!ifndef VERSION
  !define VERSION "1.0"
!endif
!define PUBLISHER "The Molvendra developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Molvendra"

Name "Molvendra"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Molvendra"
; An update goes where the program is installed.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CloseRunningProgram
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE un.CloseRunningProgram
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; Windows lets no one write to the file of a running program: the installed program runs while its
; file exists and refuses to be opened for writing. Until it is closed the user is asked to close
; it; a silent run, and a user who cancels, end here: on a page the user stays there, in a
; section the run is aborted, with error level 2.
!macro CLOSE_RUNNING_PROGRAM un
Function ${un}CloseRunningProgram
  Push $0
  check:
  IfFileExists "$INSTDIR\Molvendra.exe" 0 closed
  ClearErrors
  FileOpen $0 "$INSTDIR\Molvendra.exe" a
  IfErrors running
  FileClose $0
  Goto closed
  running:
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "Molvendra läuft noch ($INSTDIR\Molvendra.exe).$\r$\n$\r$\nBitte schließen Sie das Programm und versuchen Sie es dann erneut." \
    /SD IDCANCEL IDRETRY check
  Pop $0
  Abort "Molvendra läuft noch: nichts wurde geändert."
  closed:
  Pop $0
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_PROGRAM ""
!insertmacro CLOSE_RUNNING_PROGRAM "un."

Section
  Call CloseRunningProgram
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "/oname=Molvendra.exe" "${PROGRAM}"
  File "/oname=NOTICES.txt" "${NOTICES}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Molvendra.lnk" "$INSTDIR\Molvendra.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Molvendra"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Molvendra.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ; The uninstaller runs in its own folder (_?=, last and unquoted), so that whoever starts it gets
  ; its error level: a copy of itself elsewhere, as it makes by default, would return at once.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" _?=$INSTDIR'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Call un.CloseRunningProgram
  SetShellVarContext all
  ; The program first: should it be started meanwhile, nothing else is gone yet.
  ClearErrors
  Delete "$INSTDIR\Molvendra.exe"
  IfErrors 0 deleted
  Abort "$INSTDIR\Molvendra.exe lässt sich nicht löschen: nichts wurde geändert."
  deleted:
  Delete "$INSTDIR\NOTICES.txt"
  Delete "$SMPROGRAMS\Molvendra.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  SetOutPath "$TEMP"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ; Running in its folder, the uninstaller cannot delete its own file: a copy of it in the
  ; temporary folder does, once this one has ended.
  IfFileExists "$INSTDIR\Uninstall.exe" 0 done
  GetTempFileName $0
  Delete $0
  CopyFiles /SILENT "$EXEPATH" "$0.exe"
  Exec '"$0.exe" /S /AFTER _?=$INSTDIR'
  done:
SectionEnd

; The copy that removes the uninstaller's file and folder: it waits until the uninstaller has
; ended (at most half a minute), and is itself deleted at Windows' next start.
Function un.onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AFTER" $R1
  IfErrors uninstall
  StrCpy $R2 0
  retry:
  Delete "$INSTDIR\Uninstall.exe"
  IfFileExists "$INSTDIR\Uninstall.exe" 0 removed
  IntOp $R2 $R2 + 1
  IntCmp $R2 300 removed
  Sleep 100
  Goto retry
  removed:
  RMDir "$INSTDIR"
  Delete /REBOOTOK "$EXEPATH"
  Quit
  uninstall:
FunctionEnd
