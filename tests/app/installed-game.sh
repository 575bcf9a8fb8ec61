#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a user or a packager would, and runs the
# installed game from another folder: it must find everything it needs from its own location.
#
#   installed-game.sh BUILD_DIR DESKTOP_ID VERSION
#
# The menu entry and the metainfo are checked with desktop-file-validate and appstreamcli when
# they are installed (in CI, where scripts/install-deps puts them, their absence is a failure);
# the window's class is compared with the entry's StartupWMClass, and its icon looked for, when
# Xvfb and xprop are there.
set -u
build=$(cd "$1" && pwd) id=$2 version=$3
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
have() { command -v "$1" >/dev/null 2>&1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/hf-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
elsewhere=$scratch/elsewhere
mkdir -p "$elsewhere"
export ALSOFT_DRIVERS=null

if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  fail "cmake --install failed"
  exit 1
fi

# What a desktop needs, where it looks for it.
share=$prefix/share
sizes="16 22 24 32 48 64 128 256 512"
expected=(bin/houseflip share/houseflip/scenes/LoadingBar.json share/houseflip/scenes/MainScene.json
  share/houseflip/sounds/bank.json share/houseflip/deployment.json share/houseflip/localisation/en/menu.json
  share/houseflip/routes/planned-routes.json share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg)
for size in $sizes; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/houseflip" ] || fail "bin/houseflip is not executable"
# Every clip the installed bank names is installed beside it.
for clip in $(grep -o '"clips": *\[[^]]*\]' "$share/houseflip/sounds/bank.json" | grep -o '"[^"]*"' | grep -v '"clips"' | tr -d '"' | sort -u); do
  [ -s "$share/houseflip/sounds/$clip.wav" ] || fail "the bank names clip $clip, not installed"
done
[ -e "$share/houseflip/layouts" ] && fail "the authoring layouts were installed"
# Each PNG is the size its folder says (the width and height of the IHDR chunk).
for size in $sizes; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$png" ] || continue
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
done

# Run from another folder, with the source tree's assets out of reach of a relative path.
cd "$elsewhere" || exit 1
out=$("$prefix/bin/houseflip" --version 2>&1)
[ "$out" = "houseflip $version" ] || fail "--version says '$out', not 'houseflip $version'"

if ! "$prefix/bin/houseflip" --headless --frames 240 --seed 3 --data-dir "$scratch/data" >"$scratch/run.out" 2>"$scratch/run.err"; then
  fail "the installed game did not run headless: $(cat "$scratch/run.err")"
fi
grep -q "ran 240 frames headless" "$scratch/run.out" || fail "no frame count in: $(cat "$scratch/run.out")"
[ -s "$scratch/run.err" ] && fail "a plain start printed on stderr: $(cat "$scratch/run.err")"
log=$scratch/data/houseflip.log
grep -q "sound bank $share/houseflip/sounds/bank.json" "$log" || fail "the installed sound bank was not read (log: $log)"
grep -q "assets from $share/houseflip" "$log" || fail "the assets were not read from the install"
grep -qi "cannot be read\|not found" "$log" && fail "missing files: $(grep -i 'cannot be read\|not found' "$log" | head -3)"

# The bot plays from the installed routes, as quietly as from the build folder.
if ! "$prefix/bin/houseflip" --headless --autoplay 2 --seed 3 --data-dir "$scratch/data-bot" >"$scratch/bot.out" 2>"$scratch/bot.err"; then
  fail "the installed game's bot did not play: $(tail -3 "$scratch/bot.err")"
fi
[ -s "$scratch/bot.err" ] && fail "the installed game's bot printed on stderr: $(head -3 "$scratch/bot.err")"

# A staged install (DESTDIR, as packages are built) runs from where it was staged.
if ! DESTDIR=$scratch/stage cmake --install "$build" --prefix /usr >"$scratch/stage.log" 2>&1; then
  fail "the DESTDIR install failed: $(tail -3 "$scratch/stage.log")"
elif ! "$scratch/stage/usr/bin/houseflip" --headless --frames 30 --data-dir "$scratch/data-stage" >/dev/null 2>"$scratch/stage.err"; then
  fail "the staged game did not run: $(cat "$scratch/stage.err")"
fi

desktop=$share/applications/$id.desktop
wmclass=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ "$wmclass" = "$id" ] || fail "StartupWMClass is '$wmclass', not the window's class '$id'"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "the entry's Icon is not '$id'"

# The validators: required in CI, skipped with a message elsewhere.
for tool in desktop-file-validate appstreamcli; do
  if ! have "$tool"; then
    if [ -n "${CI:-}" ]; then fail "$tool is not installed (scripts/install-deps installs it)"; else
      echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    fi
  fi
done
if have desktop-file-validate; then
  msg=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $msg"
  [ -n "$msg" ] && fail "desktop-file-validate: $msg"
fi
if have appstreamcli; then
  msg=$(appstreamcli validate --no-net --strict "$share/metainfo/$id.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $msg"
fi

# The window's class, as a desktop sees it, is the entry's StartupWMClass; its icon is the installed one.
if have xvfb-run && have xprop && have xwininfo; then
  xvfb-run -a -s "-screen 0 720x1280x24" bash -c '
    "$1" --frames 400 --data-dir "$2" >/dev/null 2>&1 &
    game=$!
    for _ in $(seq 100); do
      win=$(xwininfo -root -tree 2>/dev/null | awk "/\"Houseflip\"/ {print \$1; exit}")
      [ -n "$win" ] && break
      sleep 0.1
    done
    [ -n "$win" ] && xprop -id "$win" WM_CLASS _NET_WM_ICON | head -2
    kill "$game" 2>/dev/null
    wait "$game" 2>/dev/null
    true' _ "$prefix/bin/houseflip" "$scratch/data-window" >"$scratch/wmclass.txt" 2>&1
  grep -q "\"$id\"" "$scratch/wmclass.txt" || fail "the window's class is not $id: $(cat "$scratch/wmclass.txt")"
  grep -q "_NET_WM_ICON(CARDINAL) = .*Icon (64 x 64)" "$scratch/wmclass.txt" ||
    fail "the window has not the installed icon: $(cat "$scratch/wmclass.txt")"
else
  echo "SKIP: no xvfb-run, xprop or xwininfo to read the window's class"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the installed game failed" >&2
  exit 1
fi
echo "the installed game runs from $prefix"
