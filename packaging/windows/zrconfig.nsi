; The Windows installer: the programs of DIST in %ProgramFiles%\ZRConfig, an uninstaller,
; and, when the window is among them, its Start menu entry and the ".zrc" file type.
;   makensis -DVERSION=1.3.4 -DDIST=dist -DOUTFILE=zrconfig-1.3.4-setup.exe zrconfig.nsi
Unicode true
Target amd64-unicode
!include "x64.nsh"

Name "ZRConfig ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\ZRConfig"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZRConfig"

Section "ZRConfig"
  SetRegView 64
  ; For every user of the computer, as the program's folder and file type are.
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${DIST}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "ZRConfig"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  IfFileExists "$INSTDIR\zrconfig.exe" 0 done
    CreateShortcut "$SMPROGRAMS\ZRConfig.lnk" "$INSTDIR\zrconfig.exe"
    WriteRegStr HKCR ".zrc" "" "ZRConfig.Base"
    WriteRegStr HKCR "ZRConfig.Base" "" "Файл конфигурации ZR"
    WriteRegStr HKCR "ZRConfig.Base\shell\open\command" "" '"$INSTDIR\zrconfig.exe" "%1"'
  done:
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\ZRConfig.lnk"
  ReadRegStr $0 HKCR "ZRConfig.Base\shell\open\command" ""
  StrCmp $0 "" keep
    DeleteRegKey HKCR "ZRConfig.Base"
    DeleteRegKey HKCR ".zrc"
  keep:
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  RMDir /r "$INSTDIR"
SectionEnd
