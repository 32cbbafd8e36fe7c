; The installer of Kolvo for Windows, kolvo-1.00-setup.exe. scripts/windows/build-fenetre.sh
; makes it:  makensis -DSOURCE=FOLDER -DFICHIERS=LIST.nsh -DSORTIE=FILE kolvo.nsi
; SOURCE holds the program laid out as installed: Kolvo.exe, Qt's DLLs, its platform and style
; plugins and French translation, mingw's runtime DLLs, qt.conf; FICHIERS, the uninstaller's
; Delete and RMDir lines for each of them. /S installs and uninstalls without a question.

; A 64-bit installer, as the program is: it runs where Kolvo.exe runs, without 32-bit support.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define NOM "Kolvo"
!define VERSION "1.00"
!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kolvo"

Name "${NOM} v ${VERSION}"
OutFile "${SORTIE}"
InstallDir "$PROGRAMFILES64\${NOM}"
InstallDirRegKey HKLM "${CLE_DESINSTALLATION}" "InstallLocation"
RequestExecutionLevel admin

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\Desinstaller.exe"
  CreateShortcut "$SMPROGRAMS\${NOM}.lnk" "$INSTDIR\Kolvo.exe"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayName" "${NOM} v ${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\Kolvo.exe"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\Desinstaller.exe"'
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\Desinstaller.exe" /S'
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoRepair" 1
SectionEnd

; Only the files the installer put there go: the folder may have been chosen among others,
; and the user's Kolvo.ini beside the program stays, with its folder.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NOM}.lnk"
  !include "${FICHIERS}"
  Delete "$INSTDIR\Desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${CLE_DESINSTALLATION}"
SectionEnd
