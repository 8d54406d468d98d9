#!/usr/bin/env bash
# The installed game: cmake --install into a scratch prefix (with a space in its name), the file
# list, the desktop entry, the metainfo, the launcher's per-user folders, the real program started
# through the launcher on SDL's dummy drivers, and the Debian package under dpkg-deb and lintian.
# Every run gets scratch HOME and XDG_DATA_HOME folders: the tester's own are never touched.
# Usage: run_install_test.sh <builddir>
set -uo pipefail

build=${1:?usage: run_install_test.sh <builddir>}
build=$(cd "$build" && pwd)
for tool in desktop-file-validate appstreamcli dpkg-deb lintian cpack file; do
  command -v "$tool" >/dev/null || { echo "install: $tool missing (scripts/deps.sh --test installs it)"; exit 1; }
done

work=$(mktemp -d)
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "install: FAILED: $*"; failures=$((failures + 1)); }
check() { # check "what" command...: runs the command, a failure is counted and shown
  local what=$1; shift
  local out
  out=$("$@" 2>&1) || { fail "$what"; [ -n "$out" ] && echo "$out" | sed 's/^/install:   /'; }
}

prefix="$work/the prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; exit 1; }

# The files installed, music only when the build made some.
expected() {
  cat <<'LIST'
bin/cabrolix
libexec/cabrolix/cabrolix
share/applications/cabrolix.desktop
share/cabrolix/data/graphics.pak
share/doc/cabrolix/changelog.gz
share/doc/cabrolix/copyright
share/man/man6/cabrolix.6.gz
share/metainfo/org.cabrolix.cabrolix.metainfo.xml
LIST
  for size in 16 32 48 64 128 256; do
    echo "share/cabrolix/data/icons/cabrolix_$size.png"
    echo "share/icons/hicolor/${size}x$size/apps/cabrolix.png"
  done
  for track in "$build"/data/music/track[0-9][0-9].{ogg,flac,wav}; do
    [ -f "$track" ] && echo "share/cabrolix/data/music/$(basename "$track")"
  done
}
expected | sort >"$work/expected.txt"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed.txt"
check "installed files differ from the list (< expected, > installed)" diff "$work/expected.txt" "$work/installed.txt"
for path in bin/cabrolix libexec/cabrolix/cabrolix; do
  [ -x "$prefix/$path" ] || fail "$path is not executable"
done
for size in 16 32 48 64 128 256; do
  kind=$(file -b "$prefix/share/icons/hicolor/${size}x$size/apps/cabrolix.png")
  case $kind in
  "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
  *) fail "the ${size}px icon is $kind" ;;
  esac
done
check "the manual page" gzip -t "$prefix/share/man/man6/cabrolix.6.gz"
zcat "$prefix/share/man/man6/cabrolix.6.gz" | grep -q "^\.I $prefix/share/cabrolix/data/graphics.pak" ||
  fail "the manual page does not name the installed pack"
check "desktop-file-validate" desktop-file-validate "$prefix/share/applications/cabrolix.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$prefix/share/metainfo/org.cabrolix.cabrolix.metainfo.xml"
grep -qx "Categories=Game;ArcadeGame;" "$prefix/share/applications/cabrolix.desktop" || fail "desktop categories"

# The launcher's folders, with a stand-in program that reports where it runs, what it was given
# and what ../data holds.
fake="$work/fake prefix"
mkdir -p "$fake/bin" "$fake/libexec/cabrolix" "$fake/share/cabrolix/data" "$work/other data"
cp "$prefix/bin/cabrolix" "$fake/bin/cabrolix"
cat >"$fake/libexec/cabrolix/cabrolix" <<'PROGRAM'
#!/bin/sh
pwd -P
ls ../data
for a in "$@"; do echo "arg:$a"; done
PROGRAM
chmod +x "$fake/libexec/cabrolix/cabrolix"
touch "$fake/share/cabrolix/data/graphics.pak" "$work/other data/other.pak"
fakedata=$(readlink -f "$fake/share/cabrolix/data")

# One launcher run in a new scratch home: prepare (a shell snippet run with $mine, the player's
# cabrolix folder, set), XDG_DATA_HOME (or "unset"; a leading ~ is the scratch home), where the
# player's folder must end up relative to the scratch home, then what the data link must be: "link" to the installed data,
# "kept" (a real folder holding kept.txt), or "refused" (the launcher must stop).
case_number=0
launch() {
  local name=$1 prepare=$2 xdg=$3 place=$4 data=$5 launcher=${6:-$fake/bin/cabrolix}
  case_number=$((case_number + 1))
  local home="$work/home $case_number"
  mkdir -p "$home"
  xdg=${xdg/#\~/$home}
  local mine="$home/$place"
  mkdir -p "$(dirname "$mine")"
  (cd "$home" && mine="$mine" eval "$prepare")
  local out rc
  if [ "$xdg" = unset ]; then
    out=$(cd /tmp && env -u XDG_DATA_HOME HOME="$home" "$launcher" --window "two words" "" 2>&1)
  else
    out=$(cd /tmp && HOME="$home" XDG_DATA_HOME="$xdg" "$launcher" --window "two words" "" 2>&1)
  fi
  rc=$?
  if [ "$data" = refused ]; then
    [ $rc -ne 0 ] && [ -z "$(echo "$out" | grep '^arg:')" ] || fail "$name: the launcher went on: $out"
    return
  fi
  [ $rc -eq 0 ] || { fail "$name: launcher status $rc: $out"; return; }
  local want
  want=$(printf '%s\n' "$(readlink -f "$mine/run")" "$([ "$data" = kept ] && echo kept.txt || echo graphics.pak)" \
    "arg:--window" "arg:two words" "arg:")
  [ "$out" = "$want" ] || fail "$name: the program saw"$'\n'"$out"$'\n'"instead of"$'\n'"$want"
  case $data in
  link) [ -L "$mine/data" ] && [ "$(readlink "$mine/data")" = "$fakedata" ] || fail "$name: data link $(readlink "$mine/data")" ;;
  kept) [ -d "$mine/data" ] && [ ! -L "$mine/data" ] && [ -f "$mine/data/kept.txt" ] || fail "$name: the real data folder was not kept" ;;
  esac
}
launch "a first start" ':' "~/xdg home" "xdg home/cabrolix" link
launch "XDG_DATA_HOME unset" ':' unset ".local/share/cabrolix" link
launch "XDG_DATA_HOME relative" ':' "relative/place" ".local/share/cabrolix" link
launch "a link to data removed since" 'mkdir -p "$mine" && ln -s /nonexistent/data "$mine/data"' \
  unset ".local/share/cabrolix" link
launch "a link to other data" "mkdir -p \"\$mine\" && ln -s \"$work/other data\" \"\$mine/data\"" \
  unset ".local/share/cabrolix" link
launch "a real data folder" 'mkdir -p "$mine/data" && touch "$mine/data/kept.txt"' unset ".local/share/cabrolix" kept
launch "a file in the way" 'mkdir -p "$mine" && touch "$mine/data"' unset ".local/share/cabrolix" refused
ln -s "$fake/bin/cabrolix" "$work/linked launcher"
launch "the launcher reached through a link" ':' unset ".local/share/cabrolix" link "$work/linked launcher"
# A run folder from before keeps its files.
launch "an older run folder" 'mkdir -p "$mine/run" && echo old >"$mine/run/options.cfg" && echo slot >"$mine/run/career1.sav"' \
  unset ".local/share/cabrolix" link
[ "$(cat "$work/home $case_number/.local/share/cabrolix/run/options.cfg")" = old ] &&
  [ "$(cat "$work/home $case_number/.local/share/cabrolix/run/career1.sav")" = slot ] || fail "the older run folder lost its files"

# A demo's file is named from where the player is, not from the run folder the game moves to.
home="$work/home demos"
mkdir -p "$home"
out=$(cd /tmp && env -u XDG_DATA_HOME HOME="$home" "$fake/bin/cabrolix" --record my.demo --playdemo=../x.demo \
  --timedemo /abs.demo --record= --window 2>&1 | grep '^arg:')
want=$(printf '%s\n' "arg:--record" "arg:/tmp/my.demo" "arg:--playdemo=/tmp/../x.demo" "arg:--timedemo" \
  "arg:/abs.demo" "arg:--record=" "arg:--window")
[ "$out" = "$want" ] || fail "demo files through the launcher:"$'\n'"$out"$'\n'"instead of"$'\n'"$want"

# The installed program's version, asked through the launcher from another folder, is the
# package's; asking still prepares the player's folders.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
shown=$(cd /tmp && HOME="$work/home version" XDG_DATA_HOME= "$prefix/bin/cabrolix" --version 2>&1)
[ "$shown" = "cabrolix $version" ] || fail "--version shows: $shown"
[ -d "$work/home version/.local/share/cabrolix/run" ] || fail "--version made no run folder"

# The real program through the installed launcher: it must open its (dummy) window, run in the
# player's run folder and wait at the device selection with the installed pack as ../data.
xdg="$work/player data"
(cd /tmp && HOME="$work/home real" XDG_DATA_HOME="$xdg" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  exec timeout -s KILL 60 "$prefix/bin/cabrolix" >"$work/game.log" 2>&1) &
game_pid=$!
run=""
for _ in $(seq 1 100); do
  pid=$(pgrep -P "$game_pid" -x cabrolix | head -1)
  [ -n "$pid" ] && run=$(readlink "/proc/$pid/cwd" 2>/dev/null)
  [ "$run" = "$xdg/cabrolix/run" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if [ "$run" != "$xdg/cabrolix/run" ]; then
  fail "the installed program did not start in $xdg/cabrolix/run"
  sed 's/^/install: game: /' "$work/game.log"
else
  sleep 1 # still there: waiting for an answer, neither stopped by a missing window nor by an error
  kill -0 "$pid" 2>/dev/null || { fail "the installed program ended at start-up"; sed 's/^/install: game: /' "$work/game.log"; }
  [ "$(readlink "/proc/$pid/exe")" = "$prefix/libexec/cabrolix/cabrolix" ] || fail "the launcher started $(readlink "/proc/$pid/exe")"
  cmp -s "/proc/$pid/cwd/../data/graphics.pak" "$build/data/graphics.pak" || fail "../data/graphics.pak is not the installed pack"
  kill "$pid" 2>/dev/null
fi
wait "$game_pid" 2>/dev/null
game_pid=""

# The Debian package.
cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; exit 1; }
deb="$work/deb/cabrolix_${version}_amd64.deb"
if [ ! -f "$deb" ]; then
  fail "no $(basename "$deb"): $(ls "$work/deb")"
  exit 1
fi
# The same files under /usr, the launcher in /usr/games as Debian keeps it.
sed -e 's|^bin/|games/|' -e 's|^|usr/|' "$work/expected.txt" | sort >"$work/deb-expected.txt"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort >"$work/deb-files.txt"
check "package files differ from the list (< expected, > packaged)" diff "$work/deb-expected.txt" "$work/deb-files.txt"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libc6 libstdc++6; do
  case $depends in *"$library "*) ;; *) fail "Depends lacks $library: $depends" ;; esac
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { fail "lintian"; sed 's/^/install: lintian: /' "$work/lintian.log"; }

[ "$failures" -eq 0 ] || { echo "install: $failures failures"; exit 1; }
echo "install: $(wc -l <"$work/installed.txt") files installed, $case_number launcher cases, program started, $(basename "$deb") clean under lintian"
