# Shared by the scripts that run the Windows programs: an X display (Xvfb when
# none is set), a private Wine prefix with a virtual desktop, a persistent
# wineserver, and the clean-up of all of it. Source it, then call
#   quillon_wine_up BUILD_DIR      and, from an EXIT trap,   quillon_wine_down

quillon_xvfb_pid=""
quillon_wine_started=""

quillon_start_display() {
  if [[ -n ${DISPLAY:-} ]]; then return; fi
  local numberFile
  numberFile=$(mktemp)
  # -displayfd picks a free display number and writes it once the server is ready.
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$numberFile" 2>/dev/null &
  quillon_xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $numberFile ]] && break
    sleep 0.1
  done
  if [[ ! -s $numberFile ]]; then
    echo "wine.sh: Xvfb did not start" >&2
    rm -f "$numberFile"
    return 1
  fi
  export DISPLAY=":$(tr -d '\n' <"$numberFile")"
  rm -f "$numberFile"
}

# The dialogs are laid out in "MS Sans Serif" and measured against Windows'
# own fonts. Debian's fonts-wine installs Wine's versions of them (Tahoma, MS
# Sans Serif, System, Marlett ...) in a folder where Wine 8 does not look, so
# without this every dialog falls back to DejaVu Sans: wider dialog units
# (GetDialogBaseUnits 9x16 instead of Windows' 8x16), events-list columns
# that drift from their labels, clipped years, caption buttons drawn as
# letters. Wine does load every font in the prefix's own Fonts folder, so the
# files go there; only new or changed files are copied, so running this on an
# existing prefix is cheap and brings it up to date.
quillon_windows_fonts=/usr/share/wine/fonts

quillon_install_windows_fonts() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts font
  if [[ ! -d $quillon_windows_fonts ]]; then
    echo "wine.sh: $quillon_windows_fonts is missing; run scripts/setup (fonts-wine)" >&2
    return 1
  fi
  mkdir -p "$fonts"
  for font in "$quillon_windows_fonts"/*; do
    cmp -s "$font" "$fonts/${font##*/}" || cp "$font" "$fonts/"
  done
}

quillon_prepare_prefix() {
  export WINEPREFIX
  WINEPREFIX="$(realpath -m "$1")/wineprefix"
  export WINEDEBUG=-all
  # No Mono or Gecko: they would ask to be downloaded and the programs need neither.
  # No menu builder: the installer's Start-menu shortcut stays inside the prefix
  # instead of becoming a menu entry of the Linux desktop.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export WINEARCH=win32
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "wine.sh: preparing the Wine prefix in $WINEPREFIX"
    mkdir -p "$1"
    wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
    wineserver -w
  fi
  quillon_install_windows_fonts
  # Windows 10 and 11 draw the programs with a visual style. Wine's prefixes
  # come with its light one active; it is set here all the same, so that the
  # tests and the screenshots never depend on that default. Setting
  # ThemeActive to 0 in a prefix shows the classic look instead.
  if [[ ! -f $WINEPREFIX/.quillon-visual-style ]]; then
    local themes='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
    wine reg add "$themes" /v ThemeActive /d 1 /f >/dev/null 2>&1
    wine reg add "$themes" /v DllName /d 'C:\windows\resources\themes\light\light.msstyles' /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.quillon-visual-style"
  fi
  # Windows opens text files in Notepad and web pages in the browser; Wine
  # leaves both to the desktop's own associations, which a bare machine lacks.
  # The main program's "Event Dump" and "Help" ask the shell to open them.
  if [[ ! -f $WINEPREFIX/.quillon-associations ]]; then
    wine reg add 'HKLM\Software\Classes\.txt' /ve /d txtfile /f >/dev/null 2>&1
    wine reg add 'HKLM\Software\Classes\.htm' /ve /d htmlfile /f >/dev/null 2>&1
    wine reg add 'HKLM\Software\Classes\.html' /ve /d htmlfile /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.quillon-associations"
  fi
}

quillon_wine_up() {
  quillon_start_display
  quillon_prepare_prefix "$1"
  # A persistent server makes each program start in a fraction of a second.
  wineserver -p
  quillon_wine_started=1
  # Start Wine's own services now, detached from any pipe: a service started
  # by the first test program would inherit and hold open the output pipe of
  # whatever ran it (CTest would then wait for it forever).
  wineboot </dev/null >/dev/null 2>&1
}

quillon_wine_down() {
  if [[ -n $quillon_wine_started ]]; then
    wineserver -k 2>/dev/null || true
    quillon_wine_started=""
  fi
  if [[ -n $quillon_xvfb_pid ]]; then
    kill "$quillon_xvfb_pid" 2>/dev/null || true
    wait "$quillon_xvfb_pid" 2>/dev/null || true
    quillon_xvfb_pid=""
  fi
}
