; The installer of Event 'Quillon: a per-user installation that needs no
; administrator rights. The events file lives beside the programs and must be
; writable by the user, so the programs go into the user's own local
; application data, never into Program Files.
;
; Made by packaging/CMakeLists.txt, which defines VERSION, SHIP_DIR (the
; programs and the help page as they ship), NAMES_NSH (the names the programs
; share, generated from their headers) and OUTFILE.

Unicode true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include WinMessages.nsh
!include FileFunc.nsh
!include Sections.nsh
!include "${NAMES_NSH}"

!define PRODUCT "Event 'Quillon"
!define PUBLISHER "The Event 'Quillon developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\EventQuillon"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define UNINSTALLER "uninstall.exe"
!define DESK "quillon_desk.exe"
!define HERALD "quillon_herald.exe"
!define HELP_PAGE "quillon_help.html"
!define SYNCHRONIZE 0x00100000
; The notifier needs a moment to remove its tray icon and exit.
!define NOTIFIER_END_WAIT_TENTHS 50

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Event Quillon"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "This will install ${PRODUCT} ${VERSION}, the reminder of the birthdays, anniversaries and other yearly events of your friends and family, for your user only.$\r$\n$\r$\nNo administrator rights are needed.$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
!define MUI_DIRECTORYPAGE_TEXT_TOP "${PRODUCT} keeps your events in a file beside the programs, so choose a folder that you can write to. The suggested folder is your own."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "${PRODUCT} is installed. You find it in the Start menu.$\r$\n$\r$\nThe notifier now runs in the notification area and starts whenever you log on."
!define MUI_FINISHPAGE_RUN "$INSTDIR\${DESK}"
!define MUI_FINISHPAGE_RUN_TEXT "Open ${PRODUCT} now to enter your events"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_COMPONENTSPAGE_TEXT_TOP "Your events file and its backup are kept, so that you can install again and find your events. Tick them below to remove them too."
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (C) ${PUBLISHER}"

; ---------------------------------------------------------------------------
; Shared by the installer and the uninstaller (each needs its own copy).

; Pushes 1 when the named mutex on the stack exists, else 0: the programs
; hold their mutexes for as long as they run.
!macro DEFINE_MUTEX_EXISTS un
Function ${un}MutexExists
    Exch $0
    System::Call 'kernel32::OpenMutex(i ${SYNCHRONIZE}, i 0, t r0) p.r0'
    ${If} $0 <> 0
        System::Call 'kernel32::CloseHandle(p r0)'
        StrCpy $0 1
    ${EndIf}
    Exch $0
FunctionEnd
!macroend

; The main program's files cannot be replaced or removed while it runs, and
; ending it could lose the entry the user is typing: ask the user to leave it.
; A silent run gives up.
!macro DEFINE_WAIT_FOR_MAIN_PROGRAM un
Function ${un}WaitForMainProgramToEnd
    Push $0
    ${Do}
        Push "${kDeskRunningMutexName}"
        Call ${un}MutexExists
        Pop $0
        ${If} $0 = 0
            ${ExitDo}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} is open. Please leave it with its $\"Done$\" button, then press Retry." /SD IDCANCEL IDRETRY retry
        Abort "${PRODUCT} is open; nothing was changed."
      retry:
    ${Loop}
    Pop $0
FunctionEnd
!macroend

; Ends a running notifier as the main program does: a WM_CLOSE to its hidden
; window, found by its class. The notifier removes its tray icon and exits;
; its program file can be replaced or removed only once it has, so wait
; (briefly) until its window and its running mutex are gone. A notifier that
; is still starting (say, the one an install just started) holds its mutex
; before its window exists, so the window is looked for again until then.
!macro DEFINE_END_NOTIFIER un
Function ${un}EndRunningNotifier
    Push $0
    Push $1
    StrCpy $1 0
    ${Do}
        FindWindow $0 "${kNotifierWindowClass}"
        ${If} $0 <> 0
            DetailPrint "Ending the ${PRODUCT} notifier"
            SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
        ${Else}
            Push "${kNotifierRunningMutexName}"
            Call ${un}MutexExists
            Pop $0
        ${EndIf}
        ${If} $0 = 0
        ${OrIf} $1 >= ${NOTIFIER_END_WAIT_TENTHS}
            ${ExitDo}
        ${EndIf}
        Sleep 100
        IntOp $1 $1 + 1
    ${Loop}
    Pop $1
    Pop $0
FunctionEnd
!macroend

!insertmacro DEFINE_MUTEX_EXISTS ""
!insertmacro DEFINE_MUTEX_EXISTS "un."
!insertmacro DEFINE_WAIT_FOR_MAIN_PROGRAM ""
!insertmacro DEFINE_WAIT_FOR_MAIN_PROGRAM "un."
!insertmacro DEFINE_END_NOTIFIER ""
!insertmacro DEFINE_END_NOTIFIER "un."

; ---------------------------------------------------------------------------
; Installer

Function .onInit
    SetShellVarContext current
FunctionEnd

; Starts the installed notifier as the main program would: only when none
; runs, and not when the user has turned it off in the notification options.
Function StartNotifierUnlessRunning
    Push "${kNotifierRunningMutexName}"
    Call MutexExists
    Pop $0
    ${If} $0 = 1
        Return
    ${EndIf}
    ClearErrors
    ReadRegDWORD $0 HKCU "${kSettingsKeyPath}" "${kRunNotifierName}"
    ${IfNot} ${Errors}
    ${AndIf} $0 = 0
        DetailPrint "The notifier is turned off in the notification options; not starting it"
        Return
    ${EndIf}
    DetailPrint "Starting the ${PRODUCT} notifier"
    SetOutPath "$INSTDIR"
    Exec '"$INSTDIR\${HERALD}"'
    ; Done only once the notifier is up: a notifier still on its way, before
    ; its mutex exists, could not be found, so an uninstall straight after
    ; would leave it running and its file behind.
    StrCpy $1 0
    ${Do}
        FindWindow $0 "${kNotifierWindowClass}"
        ${If} $0 <> 0
        ${OrIf} $1 >= ${NOTIFIER_END_WAIT_TENTHS}
            ${ExitDo}
        ${EndIf}
        Sleep 100
        IntOp $1 $1 + 1
    ${Loop}
FunctionEnd

Function WriteUninstallEntry
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${DESK},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
FunctionEnd

Section "-${PRODUCT}"
    Call WaitForMainProgramToEnd
    Call EndRunningNotifier

    SetOutPath "$INSTDIR"
    File "${SHIP_DIR}/${DESK}"
    File "${SHIP_DIR}/${HERALD}"
    File "${SHIP_DIR}/${HELP_PAGE}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateShortCut "${SHORTCUT}" "$INSTDIR\${DESK}" "" "$INSTDIR\${DESK}" 0
    Call WriteUninstallEntry
    Call StartNotifierUnlessRunning
SectionEnd

; ---------------------------------------------------------------------------
; Uninstaller

; The notifier writes its automatic start value on every start: its path in
; double quotes (earlier versions wrote it bare). Remove it only while it
; names this installation's notifier: a copy elsewhere that started later
; owns it now. NSIS compares without regard to case, as Windows does paths.
Function un.RemoveAutostartValue
    ReadRegStr $0 HKCU "${kAutostartKeyPath}" "${kAutostartValueName}"
    ${If} $0 == '"$INSTDIR\${HERALD}"'
    ${OrIf} $0 == "$INSTDIR\${HERALD}"
        DeleteRegValue HKCU "${kAutostartKeyPath}" "${kAutostartValueName}"
    ${EndIf}
FunctionEnd

; The notifier's program file stays in use until its process has ended, a
; moment after its window and its mutex have gone, and a notifier that was
; only just started (say, by the install) may have made neither yet. So it is
; ended and its file deleted again until the file is gone, for a while.
Function un.RemoveNotifierProgram
    Push $2
    StrCpy $2 0
    ${Do}
        Call un.EndRunningNotifier
        Delete "$INSTDIR\${HERALD}"
        ${IfNot} ${FileExists} "$INSTDIR\${HERALD}"
        ${OrIf} $2 >= ${NOTIFIER_END_WAIT_TENTHS}
            ${ExitDo}
        ${EndIf}
        Sleep 100
        IntOp $2 $2 + 1
    ${Loop}
    Pop $2
FunctionEnd

; The main program leaves its files read-only; clear that before deleting.
!macro REMOVE_USER_FILE file
    SetFileAttributes "${file}" NORMAL
    Delete "${file}"
!macroend

Section "un.${PRODUCT} programs" UnPrograms
    SectionIn RO
    Call un.WaitForMainProgramToEnd
    Call un.RemoveNotifierProgram
    ClearErrors
    Delete "$INSTDIR\${DESK}"
    Delete "$INSTDIR\${HELP_PAGE}"
    ${If} ${Errors}
    ${OrIf} ${FileExists} "$INSTDIR\${HERALD}"
        MessageBox MB_OK|MB_ICONEXCLAMATION "Some program files in $INSTDIR could not be removed. Please remove them yourself." /SD IDOK
    ${EndIf}
    Delete "${SHORTCUT}"
    Call un.RemoveAutostartValue
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    Delete "$INSTDIR\${UNINSTALLER}"
SectionEnd

Section /o "un.Your events file, its backup and your settings" UnUserData
    !insertmacro REMOVE_USER_FILE "$INSTDIR\${kDefaultEventsFileName}"
    !insertmacro REMOVE_USER_FILE "$INSTDIR\${kDefaultEventsFileName}.bak"
    !insertmacro REMOVE_USER_FILE "$INSTDIR\eventdump.txt"
    DeleteRegKey HKCU "${kSettingsKeyPath}"
SectionEnd

; Removes the folder only when nothing is left in it, such as kept events.
Section "-un.Folder"
    RMDir "$INSTDIR"
SectionEnd

; /REMOVEUSERDATA ticks the removal of the events and settings, for a silent
; uninstall (/S) that should leave nothing behind.
Function un.onInit
    SetShellVarContext current
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVEUSERDATA" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${UnUserData} ${SF_SELECTED}
    ${EndIf}
FunctionEnd
