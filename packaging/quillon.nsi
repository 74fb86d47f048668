; The installer of Event 'Quillon: a per-user installation that needs no
; administrator rights. The events file lives beside the programs and must be
; writable by the user, so the programs go into the user's own local
; application data, never into Program Files.
;
; Made by packaging/CMakeLists.txt, which defines VERSION, SHIP_DIR (the
; programs and the help page as they ship), NAMES_NSH (the names the programs
; share, generated from their headers, and the events file's header line),
; PROGRAM_ICON (the main program's icon) and OUTFILE.

Unicode true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include WinMessages.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include nsDialogs.nsh
!include "${NAMES_NSH}"

!define PRODUCT "Event 'Quillon"
!define PUBLISHER "The Event 'Quillon developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\EventQuillon"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define UNINSTALLER "uninstall.exe"
!define DESK "quillon_desk.exe"
!define HERALD "quillon_herald.exe"
!define HELP_PAGE "quillon_help.html"
!define DEFAULT_FOLDER "$LOCALAPPDATA\Programs\Event Quillon"
!define EVENTS "${kDefaultEventsFileName}"
!define BACKUP "${kDefaultEventsFileName}.bak"
!define EVENT_DUMP "eventdump.txt"
!define PROTECTED_EVENTS_FILE 0x21 ; read-only and archive, as the main program leaves it
!define MOVEFILE_COPY_ALLOWED 2
; Where this user's events were last installed, kept with the settings so
; that an uninstall which keeps them keeps it too.
!define EVENTS_FOLDER_VALUE "Installation Folder"
; The finish pages' text box and the place of the box below it, in dialog
; units of the page (it is 193 high; MUI puts the text 45 down).
!define FINISH_TEXT_HEIGHT_WITH_BOX 126
!define FINISH_TEXT_HEIGHT 140
!define WELCOME_TEXT_HEIGHT 140
!define FINISH_BOX_TOP 176
; The uninstaller's page about the events: its text below the box.
!define USER_DATA_TEXT_HEIGHT 80
!define DT_CALCRECT_SINGLELINE_NOPREFIX 0xC20
; SetWindowPos: no change of order or activation, and keep the size (or place).
!define SWP_MOVE_ONLY 0x15
!define SWP_SIZE_ONLY 0x16
!define SWP_NOZORDER_NOACTIVATE 0x14
!define EC_LEFT_AND_RIGHT_MARGINS 3
!define SYNCHRONIZE 0x00100000
; The longest path by which Windows opens a file (MAX_PATH without its
; ending NUL, 259), less a backslash and the longest name of a file in the
; installation folder: 30, "events (earlier backup 20).csv", the last name
; under which the main program sets aside a backup that holds other events
; (the programs' own names, and its temporary events.csv.bak.tmp, are
; shorter).
!define LONGEST_FOLDER_PATH 228
; The notifier needs a moment to remove its tray icon and exit.
!define NOTIFIER_END_WAIT_TENTHS 50

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "${DEFAULT_FOLDER}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
; Crisp text on scaled displays: the wizard lays itself out for the system's
; DPI instead of being stretched as a bitmap.
ManifestDPIAware true
ManifestSupportedOS all

!define MUI_ICON "${PROGRAM_ICON}"
!define MUI_UNICON "${PROGRAM_ICON}"
!define MUI_ABORTWARNING

; What the pages say depends on what is found before they show.
Var WelcomeText
Var DirectoryText
Var FinishText
Var UnFinishText
; The folder and version named by the Apps entry of an earlier installation;
; empty when there is none.
Var InstalledDir
Var InstalledVersion
; Another folder than this install's that holds the user's events; empty
; when there is none.
Var EarlierEventsDir
; Events kept by an uninstall, found before the pages show; empty when none.
Var KeptEventsDir
; What became of those events: a sentence for the finish page, or empty.
Var EventsNote
; Where the user's events are once setup is done: this installation's
; folder, or the earlier one when they could not be moved from there (1 in
; EventsLeftBehind), which is then remembered so that setup run again finds
; them.
Var EventsFolder
Var EventsLeftBehind
Var RemoveUserData
Var UserDataBox

!define MUI_PAGE_CUSTOMFUNCTION_SHOW WelcomeShow
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE WelcomeLeave
!define MUI_WELCOMEPAGE_TEXT "$WelcomeText"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE DirectoryPre
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!define MUI_DIRECTORYPAGE_TEXT_TOP "$DirectoryText"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$FinishText"
!define MUI_FINISHPAGE_TEXT_LARGE
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
!define MUI_FINISHPAGE_RUN "$INSTDIR\${DESK}"
!define MUI_FINISHPAGE_RUN_TEXT "Open ${PRODUCT} now"
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ConfirmShow
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE un.ConfirmLeave
!insertmacro MUI_UNPAGE_CONFIRM
UninstPage custom un.UserDataPage un.UserDataLeave
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "${PRODUCT} is removed"
!define MUI_FINISHPAGE_TEXT "$UnFinishText"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.FinishShow
!insertmacro MUI_UNPAGE_FINISH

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
; ending it could lose the entry the user is typing: ask the user to leave
; it. Pushes 1 once it is closed, 0 when the user cancels (a silent run
; cancels at once).
!macro DEFINE_MAIN_PROGRAM_CLOSED un
Function ${un}MainProgramClosed
    Push $0
    ${Do}
        Push "${kDeskRunningMutexName}"
        Call ${un}MutexExists
        Pop $0
        ${If} $0 = 0
            StrCpy $0 1
            ${ExitDo}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} is open. Please leave it with its $\"Done$\" button, then press Retry." /SD IDCANCEL IDRETRY retry
        StrCpy $0 0
        ${ExitDo}
      retry:
    ${Loop}
    Exch $0
FunctionEnd

; For the sections: by then there is no page to go back to.
Function ${un}WaitForMainProgramToEnd
    Push $0
    Call ${un}MainProgramClosed
    Pop $0
    ${If} $0 = 0
        Abort "${PRODUCT} is open; nothing was changed."
    ${EndIf}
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

; Pushes 1 when the events file on the stack holds no events: it is not
; there, empty, or only the header line with nothing but line ends after it,
; which is what a new installation starts with. A file that is there but
; cannot be read may hold events: 0.
!macro DEFINE_HOLDS_NO_EVENTS un
Function ${un}HoldsNoEvents
    Exch $0
    Push $1
    Push $2
    ${IfNot} ${FileExists} "$0"
        StrCpy $0 1
    ${Else}
        ClearErrors
        FileOpen $1 "$0" r
        ${If} ${Errors}
            StrCpy $0 0
        ${Else}
            StrCpy $0 1
            FileRead $1 $2
            ${IfNot} ${Errors}
            ${AndIf} $2 != "${kEventsFileHeader}$\r$\n"
            ${AndIf} $2 != "${kEventsFileHeader}$\n"
            ${AndIf} $2 != "${kEventsFileHeader}"
                StrCpy $0 0
            ${EndIf}
            ${DoWhile} $0 = 1
                ClearErrors
                FileRead $1 $2
                ${If} ${Errors}
                    ${ExitDo}
                ${EndIf}
                ${If} $2 != "$\r$\n"
                ${AndIf} $2 != "$\n"
                    StrCpy $0 0
                ${EndIf}
            ${Loop}
            FileClose $1
        ${EndIf}
    ${EndIf}
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; Pushes 1 when the folder on the stack holds the user's events: in the
; events file or, should that be gone, in its backup.
Function ${un}HoldsUserEvents
    Exch $0
    Push $1
    Push "$0\${EVENTS}"
    Call ${un}HoldsNoEvents
    Pop $1
    ${If} $1 = 1
        Push "$0\${BACKUP}"
        Call ${un}HoldsNoEvents
        Pop $1
    ${EndIf}
    IntOp $0 1 - $1
    Pop $1
    Exch $0
FunctionEnd
!macroend

; A label cuts off what does not fit, and a path has no spaces to break
; at, so may be wider than a line: the welcome and finish pages show their
; text in a read-only edit box instead, which breaks anywhere. The label is
; on the stack, above the box's height in dialog units; the box takes the
; label's place and width, and has a scroll bar only when even that height
; is too little. Pushes the box, in the colours of a dialog: the welcome and
; finish pages give it theirs.
!macro DEFINE_SHOW_TEXT_WHOLE un
Function ${un}ShowTextWhole
    Exch $0 ; the label
    Exch
    Exch $1 ; the height
    Push $2
    Push $3
    Push $4
    Push $5
    Push $6
    Push $7
    ; The height in pixels, and the label's place on its page.
    System::Call 'user32::GetParent(p r0) p.r6'
    System::Call '*(i 0, i 0, i 0, i r1) p.r2'
    System::Call 'user32::MapDialogRect(p r6, p r2)'
    System::Call '*$2(i, i, i, i.r1)'
    System::Call 'user32::GetWindowRect(p r0, p r2)'
    System::Call 'user32::MapWindowPoints(p 0, p r6, p r2, i 2)'
    System::Call '*$2(i.r3, i.r4, i.r5)'
    System::Free $2
    IntOp $5 $5 - $3
    ${NSD_GetText} $0 $7
    ShowWindow $0 ${SW_HIDE}
    StrCpy $0 "${WS_CHILD}|${WS_VISIBLE}|${ES_MULTILINE}|${ES_READONLY}"
    nsDialogs::CreateControl EDIT $0 0 $3 $4 $5 $1 $7
    Pop $6
    ; Its text lines up with the title, as the label's did.
    SendMessage $6 ${EM_SETMARGINS} ${EC_LEFT_AND_RIGHT_MARGINS} 0
    ; Where the last line ends: it all shows when that is inside the box.
    SendMessage $6 ${WM_GETTEXTLENGTH} 0 0 $2
    IntOp $2 $2 - 1
    SendMessage $6 ${EM_POSFROMCHAR} $2 0 $2
    IntOp $2 $2 >> 16
    SendMessage $6 ${EM_POSFROMCHAR} 0 0 $7
    IntOp $7 $7 >> 16
    IntOp $2 $2 - $7
    SendMessage $6 ${EM_LINEINDEX} 1 0 $7
    ${If} $7 > 0
        SendMessage $6 ${EM_POSFROMCHAR} $7 0 $7
        IntOp $7 $7 >> 16
        IntOp $2 $2 + $7
    ${EndIf}
    ${If} $2 > $1
        ${NSD_GetText} $6 $7
        System::Call 'user32::DestroyWindow(p r6)'
        StrCpy $0 "$0|${WS_VSCROLL}"
        nsDialogs::CreateControl EDIT $0 0 $3 $4 $5 $1 $7
        Pop $6
        SendMessage $6 ${EM_SETMARGINS} ${EC_LEFT_AND_RIGHT_MARGINS} 0
    ${EndIf}
    StrCpy $0 $6
    Pop $7
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd
!macroend

; The main program leaves its files read-only; clear that before deleting.
!macro REMOVE_USER_FILE file
    SetFileAttributes "${file}" NORMAL
    Delete "${file}"
!macroend

!insertmacro DEFINE_MUTEX_EXISTS ""
!insertmacro DEFINE_MUTEX_EXISTS "un."
!insertmacro DEFINE_MAIN_PROGRAM_CLOSED ""
!insertmacro DEFINE_MAIN_PROGRAM_CLOSED "un."
!insertmacro DEFINE_END_NOTIFIER ""
!insertmacro DEFINE_END_NOTIFIER "un."
!insertmacro DEFINE_HOLDS_NO_EVENTS ""
!insertmacro DEFINE_HOLDS_NO_EVENTS "un."
!insertmacro DEFINE_SHOW_TEXT_WHOLE ""
!insertmacro DEFINE_SHOW_TEXT_WHOLE "un."

; ---------------------------------------------------------------------------
; Installer

; Pushes what follows the first " /D=" (in any case) of the command line on
; the stack, where setup reads its folder; when there is none, sets the
; error flag and pushes the command line back.
Function FolderAfterSwitch
    Exch $0
    Push $1
    Push $2
    Push $3
    StrLen $2 $0
    StrCpy $1 0
    SetErrors
    ${DoWhile} $1 < $2
        StrCpy $3 $0 4 $1
        ${If} $3 == " /D="
            IntOp $1 $1 + 4
            StrCpy $0 $0 "" $1
            ClearErrors
            ${ExitDo}
        ${EndIf}
        IntOp $1 $1 + 1
    ${Loop}
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; An installation named by the Apps entry is installed over in place, unless
; the folder was chosen on the command line (/D=): the user insists on
; another folder, and the installation moves there. Going back to an older
; version is asked first; a silent run does not go back.
Function .onInit
    SetShellVarContext current
    ; A folder after /D= is understood only last and unquoted; a quoted one
    ; (or a quoted /D=...) would be passed over without a word, and the
    ; installation would go to the suggested folder instead of the one asked
    ; for.
    System::Call 'kernel32::GetCommandLineW() w.r0'
    ClearErrors
    ${WordFind} $0 ' /D="' "E#" $1
    ${If} ${Errors}
        ClearErrors
        ${WordFind} $0 '"/D=' "E#" $1
    ${Else}
        ClearErrors
    ${EndIf}
    ${IfNot} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "Setup does not understand a folder in quotes after /D=. Give it last on the command line and without quotes, even when it has spaces:$\r$\n/D=C:\Other Folder" /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    ; A folder that is not a full path (relative, or with forward slashes)
    ; is passed over just as silently, and so is a lower-case /d=: whatever
    ; follows the switch must be the folder setup took.
    Push $0
    Call FolderAfterSwitch
    Pop $1
    ${If} ${Errors}
    ${OrIf} $1 == $INSTDIR
    ${OrIf} $1 == "$INSTDIR\"
        ClearErrors
    ${Else}
        MessageBox MB_OK|MB_ICONSTOP "Setup does not understand the folder after /D=: $1$\r$\nGive the full path of a folder, last on the command line and without quotes, even when it has spaces:$\r$\n/D=C:\Other Folder" /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    ReadRegStr $InstalledDir HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $InstalledVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $InstalledDir != ""
    ${AndIfNot} ${FileExists} "$InstalledDir\${DESK}"
        StrCpy $InstalledDir ""
    ${EndIf}
    StrCpy $WelcomeText "This will install ${PRODUCT} ${VERSION}, the reminder of the birthdays, anniversaries and other yearly events of your friends and family, for your user only.$\r$\n$\r$\nNo administrator rights are needed.$\r$\n$\r$\nClick Next to continue."
    StrCpy $DirectoryText "${PRODUCT} keeps your events in a file beside the programs, so choose a folder that you can write to. The suggested folder is your own."
    ${If} $InstalledDir == ""
        Push ""
        Call FindKeptEvents
        ${If} $KeptEventsDir != ""
            StrCpy $WelcomeText "This will install ${PRODUCT} ${VERSION}, the reminder of the birthdays, anniversaries and other yearly events of your friends and family, for your user only.$\r$\n$\r$\nYour events from an earlier installation are in $KeptEventsDir\${EVENTS}. Setup brings them to the folder you choose, unless it has events of its own.$\r$\n$\r$\nClick Next to continue."
        ${EndIf}
        Return
    ${EndIf}
    ${If} $InstalledDir != $INSTDIR
        StrCpy $WelcomeText "${PRODUCT} $InstalledVersion is installed in $InstalledDir.$\r$\n$\r$\nSetup will install ${PRODUCT} ${VERSION} in $INSTDIR instead and move your events there, unless that folder has events of its own.$\r$\n$\r$\nClick Next to continue."
        Return
    ${EndIf}
    ${VersionCompare} "$InstalledVersion" "${VERSION}" $0
    ${If} $0 = 0
        StrCpy $WelcomeText "${PRODUCT} ${VERSION} is already installed in $INSTDIR.$\r$\n$\r$\nSetup will install it again there. Your events are kept.$\r$\n$\r$\nClick Install to continue."
    ${ElseIf} $0 = 2
        StrCpy $WelcomeText "${PRODUCT} $InstalledVersion is installed in $INSTDIR.$\r$\n$\r$\nSetup will upgrade it to ${VERSION} there. Your events are kept.$\r$\n$\r$\nClick Install to continue."
    ${Else}
        MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "${PRODUCT} $InstalledVersion is installed in $INSTDIR. This setup holds the older version ${VERSION}.$\r$\n$\r$\nGo back to ${VERSION}? Your events are kept." /SD IDNO IDYES downgrade
        Abort
      downgrade:
        StrCpy $WelcomeText "${PRODUCT} $InstalledVersion is installed in $INSTDIR.$\r$\n$\r$\nSetup will go back to the older version ${VERSION} there, as you asked. Your events are kept.$\r$\n$\r$\nClick Install to continue."
    ${EndIf}
FunctionEnd

; An installation in place has no folder to choose: the welcome page is the
; last before the installing starts.
Function WelcomeShow
    Push ${WELCOME_TEXT_HEIGHT}
    Push $mui.WelcomePage.Text
    Call ShowTextWhole
    Pop $0
    SetCtlColors $0 "${MUI_TEXTCOLOR}" "${MUI_BGCOLOR}"
    ${If} $InstalledDir == $INSTDIR
        GetDlgItem $0 $HWNDPARENT 1
        SendMessage $0 ${WM_SETTEXT} 0 "STR:$(^InstallBtn)"
    ${EndIf}
FunctionEnd

Function WelcomeLeave
    ${If} $InstalledDir == $INSTDIR
        Call MainProgramClosed
        Pop $0
        ${If} $0 = 0
            Abort
        ${EndIf}
    ${EndIf}
FunctionEnd

Function DirectoryPre
    ${If} $InstalledDir == $INSTDIR
        Abort
    ${EndIf}
FunctionEnd

Function DirectoryLeave
    Call FolderPathFits
    Pop $0
    ${If} $0 = 0
        MessageBox MB_OK|MB_ICONEXCLAMATION "The path of this folder is too long for the files of ${PRODUCT}:$\r$\n$INSTDIR$\r$\n$\r$\nPlease choose a folder whose path has at most ${LONGEST_FOLDER_PATH} characters." /SD IDOK
        Abort
    ${EndIf}
    Call FolderWritable
    Pop $0
    ${If} $0 = 0
        MessageBox MB_OK|MB_ICONEXCLAMATION "Setup cannot write to $INSTDIR.$\r$\n$\r$\n${PRODUCT} keeps your events in a file beside the programs. Please choose a folder that you can write to." /SD IDOK
        Abort
    ${EndIf}
    Call MainProgramClosed
    Pop $0
    ${If} $0 = 0
        Abort
    ${EndIf}
FunctionEnd

; Events that an uninstall kept: in the folder this user last installed in
; (remembered with the settings, which that uninstall keeps too), else in
; the suggested folder. A folder named on the stack does not count (it is
; where this install goes). Sets KeptEventsDir, empty when none is found.
Function FindKeptEvents
    Exch $0
    Push $1
    Push $2
    StrCpy $KeptEventsDir ""
    ReadRegStr $1 HKCU "${kSettingsKeyPath}" "${EVENTS_FOLDER_VALUE}"
    ${If} $1 != ""
    ${AndIf} $1 != $0
        Push $1
        Call HoldsUserEvents
        Pop $2
        ${If} $2 = 1
            StrCpy $KeptEventsDir $1
        ${EndIf}
    ${EndIf}
    ${If} $KeptEventsDir == ""
    ${AndIf} "${DEFAULT_FOLDER}" != $0
        Push "${DEFAULT_FOLDER}"
        Call HoldsUserEvents
        Pop $2
        ${If} $2 = 1
            StrCpy $KeptEventsDir "${DEFAULT_FOLDER}"
        ${EndIf}
    ${EndIf}
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

; The events of an earlier installation in another folder: that named by the
; Apps entry, or kept by an uninstall.
Function FindEarlierEvents
    StrCpy $EarlierEventsDir ""
    ${If} $InstalledDir != ""
    ${AndIf} $InstalledDir != $INSTDIR
        Push $InstalledDir
        Call HoldsUserEvents
        Pop $0
        ${If} $0 = 1
            StrCpy $EarlierEventsDir $InstalledDir
            Return
        ${EndIf}
    ${EndIf}
    Push $INSTDIR
    Call FindKeptEvents
    StrCpy $EarlierEventsDir $KeptEventsDir
FunctionEnd

; Pushes 1 when every file of the installation folder has a path that
; Windows opens, else 0. Windows itself may make a longer one, and the
; programs, once there, could not open their own files.
Function FolderPathFits
    Push $0
    StrLen $0 $INSTDIR
    ${If} $0 > ${LONGEST_FOLDER_PATH}
        StrCpy $0 0
    ${Else}
        StrCpy $0 1
    ${EndIf}
    Exch $0
FunctionEnd

; Pushes 1 when a file can be made in the installation folder, else 0: a
; read-only folder, one the user has no rights to, or one that cannot be
; made. Folders made for the check are removed again, so that a refused
; folder leaves nothing behind.
Function FolderWritable
    Push $0
    Push $1
    Push $2
    StrCpy $1 $INSTDIR
    ${Do}
        ${If} ${FileExists} "$1\*.*"
            ${ExitDo}
        ${EndIf}
        ${GetParent} $1 $2
        ${If} $2 == ""
            ${ExitDo}
        ${EndIf}
        StrCpy $1 $2
    ${Loop}
    StrCpy $0 0
    ClearErrors
    CreateDirectory $INSTDIR
    ${IfNot} ${Errors}
        ; Wine's GetTempFileName gives a name even when it could not make
        ; the file: only the file itself shows that the folder is writable.
        System::Call 'kernel32::GetTempFileNameW(w "$INSTDIR", w "qs", i 0, w .r2) i.r0'
        ${If} $0 <> 0
        ${AndIf} ${FileExists} $2
            Delete $2
            StrCpy $0 1
        ${Else}
            StrCpy $0 0
        ${EndIf}
    ${EndIf}
    StrCpy $2 $INSTDIR
    ${DoWhile} $2 != $1
        ${If} $2 == ""
            ${ExitDo}
        ${EndIf}
        RMDir $2
        ${GetParent} $2 $2
    ${Loop}
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; Moves the file named on the stack from the earlier folder to this one,
; keeping its attributes; across drives it is copied and then removed.
; Pushes 1 when it is here (or was in neither), else 0.
Function MoveFromEarlierFolder
    Exch $0
    ${If} ${FileExists} "$EarlierEventsDir\$0"
        System::Call 'kernel32::MoveFileEx(t "$EarlierEventsDir\$0", t "$INSTDIR\$0", i ${MOVEFILE_COPY_ALLOWED}) i.r0'
        ${If} $0 <> 0
            StrCpy $0 1
        ${EndIf}
    ${Else}
        StrCpy $0 1
    ${EndIf}
    Exch $0
FunctionEnd

; Puts the file named on the stack back as it was in the earlier folder: a
; copy left here by a move that could not remove the original is deleted, a
; file that did move goes back. Pushes 1 when it is there again (or was in
; neither), else 0.
Function ReturnToEarlierFolder
    Exch $0
    ${If} ${FileExists} "$EarlierEventsDir\$0"
        !insertmacro REMOVE_USER_FILE "$INSTDIR\$0"
        StrCpy $0 1
    ${ElseIf} ${FileExists} "$INSTDIR\$0"
        System::Call 'kernel32::MoveFileEx(t "$INSTDIR\$0", t "$EarlierEventsDir\$0", i ${MOVEFILE_COPY_ALLOWED}) i.r0'
        ${If} $0 <> 0
            StrCpy $0 1
        ${EndIf}
    ${Else}
        StrCpy $0 1
    ${EndIf}
    Exch $0
FunctionEnd

; The user's events go where the programs go: a folder that has none (or
; only the file a new installation starts with) gets them; otherwise they
; stay where they are, and the finish page says where.
Function BringEarlierEventsAlong
    StrCpy $EventsNote ""
    StrCpy $EventsFolder $INSTDIR
    StrCpy $EventsLeftBehind 0
    Call FindEarlierEvents
    ${If} $EarlierEventsDir == ""
        Return
    ${EndIf}
    Push $INSTDIR
    Call HoldsUserEvents
    Pop $0
    ${If} $0 = 1
        StrCpy $EventsNote "Your earlier events are still in $EarlierEventsDir\${EVENTS}: this folder has events of its own, and ${PRODUCT} shows those."
        DetailPrint "Earlier events kept in $EarlierEventsDir"
        Return
    ${EndIf}
    DetailPrint "Moving your events from $EarlierEventsDir"
    !insertmacro REMOVE_USER_FILE "$INSTDIR\${EVENTS}"
    !insertmacro REMOVE_USER_FILE "$INSTDIR\${BACKUP}"
    ; The file and its backup move together or not at all: the main program
    ; here with only the backup would show older events, and the events
    ; left behind would be forgotten.
    Push "${EVENTS}"
    Call MoveFromEarlierFolder
    Pop $0
    ${If} $0 = 1
        Push "${BACKUP}"
        Call MoveFromEarlierFolder
        Pop $0
    ${EndIf}
    ${If} $0 = 1
        StrCpy $EventsNote "Your events were moved here from $EarlierEventsDir."
        RMDir "$EarlierEventsDir"
        Return
    ${EndIf}
    Push "${BACKUP}"
    Call ReturnToEarlierFolder
    Pop $0
    Push "${EVENTS}"
    Call ReturnToEarlierFolder
    Pop $1
    IntOp $0 $0 & $1
    ${If} $0 = 0
        StrCpy $EventsNote "Your events files could not all be moved here from $EarlierEventsDir. Copy what is left there of ${EVENTS} and ${BACKUP} to $INSTDIR while ${PRODUCT} is closed."
        Return
    ${EndIf}
    DetailPrint "Could not move your events from $EarlierEventsDir; they are still there"
    StrCpy $EventsFolder $EarlierEventsDir
    StrCpy $EventsLeftBehind 1
    StrCpy $EventsNote "Your events could not be moved here from $EarlierEventsDir, where they still are. Close any program that may be using them and run setup again before you add events here: it brings them along. Or copy ${EVENTS} and ${BACKUP} from there to $INSTDIR while ${PRODUCT} is closed."
FunctionEnd

; An installation that moved to another folder leaves no programs behind:
; the old uninstaller would remove the shortcut and the Apps entry that now
; belong to this one.
Function RemoveProgramsOfEarlierFolder
    ${If} $InstalledDir == ""
    ${OrIf} $InstalledDir == $INSTDIR
        Return
    ${EndIf}
    DetailPrint "Removing the programs from $InstalledDir"
    Delete "$InstalledDir\${DESK}"
    Delete "$InstalledDir\${HERALD}"
    Delete "$InstalledDir\${HELP_PAGE}"
    Delete "$InstalledDir\${UNINSTALLER}"
    RMDir "$InstalledDir"
FunctionEnd

; A new installation starts with an events file that holds no events, so
; the main program finds a file and does not report it missing.
Function WriteEventsFileUnlessThere
    ${If} ${FileExists} "$INSTDIR\${EVENTS}"
    ${OrIf} ${FileExists} "$INSTDIR\${BACKUP}"
        Return
    ${EndIf}
    ClearErrors
    FileOpen $0 "$INSTDIR\${EVENTS}" w
    ${If} ${Errors}
        DetailPrint "Could not write $INSTDIR\${EVENTS}"
        Return
    ${EndIf}
    FileWrite $0 "${kEventsFileHeader}$\r$\n"
    FileClose $0
    SetFileAttributes "$INSTDIR\${EVENTS}" READONLY|ARCHIVE
FunctionEnd

; Starts the installed notifier as the main program would: only when none
; runs, and not when the user has turned it off in the notification options.
; Pushes what the finish page says about it.
Function StartNotifierUnlessRunning
    Push "${kNotifierRunningMutexName}"
    Call MutexExists
    Pop $0
    ${If} $0 = 1
        Push "The notifier runs in the notification area and starts whenever you log on."
        Return
    ${EndIf}
    ClearErrors
    ReadRegDWORD $0 HKCU "${kSettingsKeyPath}" "${kRunNotifierName}"
    ${IfNot} ${Errors}
    ${AndIf} $0 = 0
        DetailPrint "The notifier is turned off in the notification options; not starting it"
        ; Turned off, it still starts at log-on through its Run value, when
        ; that names this installation's notifier.
        ReadRegStr $0 HKCU "${kAutostartKeyPath}" "${kAutostartValueName}"
        ${If} $0 == '"$INSTDIR\${HERALD}"'
        ${OrIf} $0 == "$INSTDIR\${HERALD}"
            Push "The notifier is turned off in the notification options, so setup did not start it. It starts again when you next log on."
        ${Else}
            Push "The notifier is turned off in the notification options, so setup did not start it. $\"Restart Notifer$\" there turns it on."
        ${EndIf}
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
    ${If} $0 <> 0
        Push "The notifier runs in the notification area and starts whenever you log on."
    ${Else}
        Push "The notifier did not start; ${PRODUCT} starts it when you next leave it."
    ${EndIf}
FunctionEnd

Function WriteUninstallEntry
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${DESK},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "$INSTDIR\${HELP_PAGE}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegStr HKCU "${kSettingsKeyPath}" "${EVENTS_FOLDER_VALUE}" "$EventsFolder"
FunctionEnd

; The text below the title takes the room down to the box "Open ... now",
; which moves to the page's foot.
Function FinishShow
    Push ${FINISH_TEXT_HEIGHT_WITH_BOX}
    Push $mui.FinishPage.Text
    Call ShowTextWhole
    Pop $0
    SetCtlColors $0 "${MUI_TEXTCOLOR}" "${MUI_BGCOLOR}"
    System::Call '*(i 0, i ${FINISH_BOX_TOP}, i 0, i 0) p.r1'
    System::Call 'user32::MapDialogRect(p $mui.FinishPage, p r1)'
    System::Call '*$1(i, i.r2)'
    System::Call 'user32::GetWindowRect(p $mui.FinishPage.Run, p r1)'
    System::Call 'user32::MapWindowPoints(p 0, p $mui.FinishPage, p r1, i 2)'
    System::Call '*$1(i.r3)'
    System::Free $1
    System::Call 'user32::SetWindowPos(p $mui.FinishPage.Run, p 0, i r3, i r2, i 0, i 0, i ${SWP_MOVE_ONLY})'
    ; Events added now would keep those left behind out of this folder.
    ${If} $EventsLeftBehind = 1
        ${NSD_Uncheck} $mui.FinishPage.Run
    ${EndIf}
FunctionEnd

Section "-${PRODUCT}"
    ; The folder page has refused such a folder; a silent run or an
    ; installation in place did not see it. An installation in place writes
    ; no name that is not there already.
    Call FolderPathFits
    Pop $0
    ${If} $0 = 0
    ${AndIf} $InstalledDir != $INSTDIR
        Abort "The path of $INSTDIR is too long for the files of ${PRODUCT}; nothing was installed."
    ${EndIf}
    Call FolderWritable
    Pop $0
    ${If} $0 = 0
        Abort "Setup cannot write to $INSTDIR; nothing was installed."
    ${EndIf}
    Call WaitForMainProgramToEnd
    Call EndRunningNotifier

    SetOutPath "$INSTDIR"
    Call BringEarlierEventsAlong
    File "${SHIP_DIR}/${DESK}"
    File "${SHIP_DIR}/${HERALD}"
    File "${SHIP_DIR}/${HELP_PAGE}"
    Call WriteEventsFileUnlessThere
    Call RemoveProgramsOfEarlierFolder
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateShortCut "${SHORTCUT}" "$INSTDIR\${DESK}" "" "$INSTDIR\${DESK}" 0
    Call WriteUninstallEntry
    Call StartNotifierUnlessRunning
    Pop $1

    ${If} $InstalledDir != $INSTDIR
        StrCpy $0 "${PRODUCT} ${VERSION} is installed."
    ${Else}
        ${VersionCompare} "$InstalledVersion" "${VERSION}" $0
        ${If} $0 = 0
            StrCpy $0 "${PRODUCT} ${VERSION} is installed again."
        ${ElseIf} $0 = 2
            StrCpy $0 "${PRODUCT} is upgraded to ${VERSION}."
        ${Else}
            StrCpy $0 "${PRODUCT} is back at version ${VERSION}."
        ${EndIf}
    ${EndIf}
    StrCpy $FinishText "$0 Open it from the Start menu.$\r$\n$\r$\n$1"
    ${If} $EventsNote != ""
        StrCpy $FinishText "$FinishText$\r$\n$\r$\n$EventsNote"
    ${EndIf}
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

; The stock label "Uninstalling from:" is sized for another font than the
; page's: it is made as wide as its text in the page's font, and the folder
; box beside it starts after it.
Function un.ConfirmShow
    ${NSD_GetText} $mui.UnConfirmPage.DirectoryText $0
    SendMessage $mui.UnConfirmPage.DirectoryText ${WM_GETFONT} 0 0 $1
    System::Call 'user32::GetDC(p $mui.UnConfirmPage.DirectoryText) p.r2'
    System::Call 'gdi32::SelectObject(p r2, p r1) p.r3'
    System::Call '*(i 0, i 0, i 0, i 0) p.r4'
    System::Call 'user32::DrawTextW(p r2, w r0, i -1, p r4, i ${DT_CALCRECT_SINGLELINE_NOPREFIX})'
    System::Call '*$4(i, i, i.r5, i.r6)'
    System::Call 'gdi32::SelectObject(p r2, p r3)'
    System::Call 'user32::ReleaseDC(p $mui.UnConfirmPage.DirectoryText, p r2)'
    ; The label's and the box's places on the page.
    System::Call 'user32::GetWindowRect(p $mui.UnConfirmPage.DirectoryText, p r4)'
    System::Call 'user32::MapWindowPoints(p 0, p $mui.UnConfirmPage, p r4, i 2)'
    System::Call '*$4(i.r0, i.r1, i, i.r7)'
    IntOp $7 $7 - $1
    ${If} $6 > $7
        StrCpy $7 $6
    ${EndIf}
    System::Call 'user32::SetWindowPos(p $mui.UnConfirmPage.DirectoryText, p 0, i 0, i 0, i r5, i r7, i ${SWP_SIZE_ONLY})'
    IntOp $0 $0 + $5
    IntOp $0 $0 + 4
    System::Call 'user32::GetWindowRect(p $mui.UnConfirmPage.Directory, p r4)'
    System::Call 'user32::MapWindowPoints(p 0, p $mui.UnConfirmPage, p r4, i 2)'
    System::Call '*$4(i.r1, i.r2, i.r3, i.r5)'
    System::Free $4
    ${If} $0 > $1
        IntOp $3 $3 - $0
        IntOp $5 $5 - $2
        System::Call 'user32::SetWindowPos(p $mui.UnConfirmPage.Directory, p 0, i r0, i r2, i r3, i r5, i ${SWP_NOZORDER_NOACTIVATE})'
    ${EndIf}
FunctionEnd

; The main program found open before anything is chosen, as setup does.
Function un.ConfirmLeave
    Call un.MainProgramClosed
    Pop $0
    ${If} $0 = 0
        Abort
    ${EndIf}
FunctionEnd

Function un.FinishShow
    Push ${FINISH_TEXT_HEIGHT}
    Push $mui.FinishPage.Text
    Call un.ShowTextWhole
    Pop $0
    SetCtlColors $0 "${MUI_TEXTCOLOR}" "${MUI_BGCOLOR}"
FunctionEnd

Function un.UserDataPage
    !insertmacro MUI_HEADER_TEXT "Your events and settings" "Choose whether to keep them for a later installation."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateCheckbox} 0 0 100% 12u "Also delete my events and settings"
    Pop $UserDataBox
    ${If} $RemoveUserData = 1
        ${NSD_Check} $UserDataBox
    ${EndIf}
    Push $INSTDIR
    Call un.HoldsUserEvents
    Pop $0
    ${If} $0 = 1
        StrCpy $0 "Your events are in $INSTDIR\${EVENTS}, with a hidden backup beside it, ${BACKUP}. They and your options are kept unless you tick the box, so that ${PRODUCT} finds them when you install it again.$\r$\n$\r$\nTicked, they are deleted for good, with ${EVENT_DUMP}."
    ${Else}
        StrCpy $0 "You have no events saved. Your options are kept unless you tick the box, so that ${PRODUCT} finds them when you install it again."
    ${EndIf}
    ${NSD_CreateLabel} 12u 20u -12u ${USER_DATA_TEXT_HEIGHT}u "$0"
    Pop $0
    ; The folder may be longer than a line.
    Push ${USER_DATA_TEXT_HEIGHT}
    Push $0
    Call un.ShowTextWhole
    Pop $0
    GetDlgItem $0 $HWNDPARENT 1
    SendMessage $0 ${WM_SETTEXT} 0 "STR:$(^UninstallBtn)"
    nsDialogs::Show
FunctionEnd

; Nothing is deleted before the user has seen what will be.
Function un.UserDataLeave
    ; It may have been opened again since the first page.
    Call un.MainProgramClosed
    Pop $0
    ${If} $0 = 0
        Abort
    ${EndIf}
    ${NSD_GetState} $UserDataBox $0
    ${If} $0 <> ${BST_CHECKED}
        StrCpy $RemoveUserData 0
        Return
    ${EndIf}
    StrCpy $1 ""
    ${If} ${FileExists} "$INSTDIR\${EVENTS}"
        StrCpy $1 "$1$\r$\n$INSTDIR\${EVENTS} (your events)"
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR\${BACKUP}"
        StrCpy $1 "$1$\r$\n$INSTDIR\${BACKUP} (their backup)"
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR\${EVENT_DUMP}"
        StrCpy $1 "$1$\r$\n$INSTDIR\${EVENT_DUMP} (the event dump)"
    ${EndIf}
    MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "These will be deleted for good:$\r$\n$1$\r$\nyour ${PRODUCT} options$\r$\n$\r$\nDelete them?" IDYES confirmed
    ${NSD_Uncheck} $UserDataBox
    Abort
  confirmed:
    StrCpy $RemoveUserData 1
FunctionEnd

Section "un.${PRODUCT}"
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

    Push $INSTDIR
    Call un.HoldsUserEvents
    Pop $0
    ${If} $RemoveUserData = 1
        !insertmacro REMOVE_USER_FILE "$INSTDIR\${EVENTS}"
        !insertmacro REMOVE_USER_FILE "$INSTDIR\${BACKUP}"
        !insertmacro REMOVE_USER_FILE "$INSTDIR\${EVENT_DUMP}"
        DeleteRegKey HKCU "${kSettingsKeyPath}"
        StrCpy $UnFinishText "${PRODUCT} is removed, with your events and your settings."
    ${ElseIf} $0 = 1
        StrCpy $UnFinishText "${PRODUCT} is removed. Your events are kept in$\r$\n$INSTDIR\${EVENTS}$\r$\nwith a hidden backup beside it, ${BACKUP}. Setup finds them when you install ${PRODUCT} again."
    ${Else}
        ; A file without events is no user data: the folder need not stay.
        !insertmacro REMOVE_USER_FILE "$INSTDIR\${EVENTS}"
        !insertmacro REMOVE_USER_FILE "$INSTDIR\${BACKUP}"
        StrCpy $UnFinishText "${PRODUCT} is removed. Your options are kept for a later installation."
    ${EndIf}
    ; Removed only when nothing is left in it, such as kept events.
    RMDir "$INSTDIR"
    ; The maker's key, once it holds nothing else.
    ${GetParent} "${kSettingsKeyPath}" $0
    DeleteRegKey /ifempty HKCU $0
SectionEnd

; /REMOVEUSERDATA ticks the removal of the events and settings, for a silent
; uninstall (/S) that should leave nothing behind.
Function un.onInit
    SetShellVarContext current
    StrCpy $RemoveUserData 0
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVEUSERDATA" $1
    ${IfNot} ${Errors}
        StrCpy $RemoveUserData 1
    ${EndIf}
FunctionEnd
