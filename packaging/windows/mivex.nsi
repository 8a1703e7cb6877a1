; The Windows installer: the assistant, its support library, its start sound and its
; instructions page in one program folder, Start-menu entries and an uninstaller.
; packaging/windows/CMakeLists.txt runs makensis with the defines below.
;   OUTFILE      the installer to write
;   VERSION      the program's version
;   SUPPORT_DLL  libBRDlg.dll
;   PAGE         mivex-instructions.html
;   SOUND        Zelkor.wav
;   PROGRAM      mivex.exe (optional: the installer of a build without it has the rest)

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Freecell Mivex"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define MENU_FOLDER "$SMPROGRAMS\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${SUPPORT_DLL}"
  File "${PAGE}"
  File "${SOUND}"
!ifdef PROGRAM
  File "${PROGRAM}"
!endif
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "${MENU_FOLDER}"
!ifdef PROGRAM
  CreateShortcut "${MENU_FOLDER}\${PRODUCT}.lnk" "$INSTDIR\mivex.exe"
!endif
  CreateShortcut "${MENU_FOLDER}\${PRODUCT} instructions.lnk" "$INSTDIR\mivex-instructions.html"
  CreateShortcut "${MENU_FOLDER}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT} developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put in place, and the settings file the program keeps in
; its folder, by name: the folder itself goes only when nothing else is left in it,
; so that files of the user's own in a folder they chose stay.
Section "Uninstall"
  SetShellVarContext all
  Delete "$INSTDIR\mivex.exe"
  Delete "$INSTDIR\libBRDlg.dll"
  Delete "$INSTDIR\mivex-instructions.html"
  Delete "$INSTDIR\Zelkor.wav"
  Delete "$INSTDIR\Zelkor.ini"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "${MENU_FOLDER}\${PRODUCT}.lnk"
  Delete "${MENU_FOLDER}\${PRODUCT} instructions.lnk"
  Delete "${MENU_FOLDER}\Uninstall ${PRODUCT}.lnk"
  RMDir "${MENU_FOLDER}"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
