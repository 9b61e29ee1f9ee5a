#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with cpack in a scratch folder, runs lintian on it, unpacks it into
# a scratch root with dpkg -x, and checks that its control fields are right and that the
# programs, their manual pages, the copyright file, the changelog, the lessons, the desktop
# entry, the icon and the metainfo are where Debian, the desktop entry and the metainfo say.
# Usage: check_deb.sh CPackConfig.cmake SCRATCH VERSION WINDOWS(0|1) DEBIAN_REVISION
set -euo pipefail

config=$1 scratch=$2 version=$3 windows=$4 revision=$5
package_version=$version-$revision
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

rm -rf "$scratch"
mkdir -p "$scratch/out"
if ! cpack --config "$config" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi

arch=$(dpkg --print-architecture)
deb=$scratch/out/velisca_${package_version}_${arch}.deb
if [[ ! -f $deb ]]; then
  echo "FAIL: no $(basename "$deb"); cpack made: $(cd "$scratch/out" && ls -- *.deb 2>/dev/null || true)" >&2
  exit 1
fi

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == velisca ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$package_version" ]] || fail "Version is '$(field Version)', not $package_version"
[[ $(field Section) == games ]] || fail "Section is '$(field Section)', not games"

# Debian's package checker: no error and no warning (its notes, I:, are left to judge).
# (It exits 1 when it found errors, 2 when it could not check.)
lintian_status=0
lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
if [[ $lintian_status -gt 1 ]]; then
  cat "$scratch/lintian.log" >&2
  fail "lintian could not check the package"
elif grep -E '^(E|W): ' "$scratch/lintian.log" >&2; then
  fail "lintian reports errors or warnings"
fi
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is '$(field Architecture)', not $arch"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ -n $(field Description) ]] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# The package names in Depends, without versions; each alternative counts.
mapfile -t depended < <(tr ',|' '\n\n' <<<"$depends" | sed -e 's/(.*)//' -e 's/[[:space:]]//g' -e '/^$/d')
depends_on() {
  local p
  for p in "${depended[@]}"; do [[ $p == "$1" ]] && return 0; done
  return 1
}
expected=(libc6 libstdc++6)
if [[ $windows == 1 ]]; then
  # Qt's X11 platform plugin ships in libqt6gui6, its SVG image plugin in libqt6svg6; the
  # windows draw with Tahoma (fonts-wine) and Liberation Serif (fonts-liberation); Qt's own texts
  # come in Italian from qt6-translations-l10n.
  expected+=(libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 fonts-wine fonts-liberation qt6-translations-l10n)
fi
for p in "${expected[@]}"; do
  depends_on "$p" || fail "Depends lacks $p"
done

# Unpack into a scratch root.
root=$scratch/root
dpkg -x "$deb" "$root"
usr=$root/usr

# Every shared library a packaged program loads directly must come from a package in Depends.
# (dpkg -S knows a file by the path its package installed it under: /lib or /usr/lib.)
owner() {
  local path=$1 cand out
  for cand in "$path" "/usr$path" "${path#/usr}" "$(readlink -f "$path")"; do
    if out=$(dpkg -S "$cand" 2>/dev/null); then
      echo "${out%%:*}"
      return 0
    fi
  done
  return 1
}
for program in "$usr"/games/*; do
  file -b "$program" | grep -q ELF || continue
  resolved=$(ldd "$program")
  if grep -q 'not found' <<<"$resolved"; then
    fail "$(basename "$program") misses libraries: $(grep 'not found' <<<"$resolved" | tr -s ' \t' ' ')"
  fi
  for lib in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
    path=$(awk -v lib="$lib" '$1 == lib && $2 == "=>" { print $3; exit }' <<<"$resolved")
    [[ -n $path ]] || continue  # already reported as not found
    if ! package=$(owner "$path"); then
      fail "$(basename "$program") loads $lib ($path), which no Debian package owns"
      continue
    fi
    package=${package%%,*}
    depends_on "$package" || fail "$(basename "$program") loads $lib from $package, which Depends lacks"
  done
done

[[ -x $usr/games/velisca-cli ]] || fail "no usr/games/velisca-cli"
if [[ -x $usr/games/velisca-cli ]]; then
  # The packaged (stripped) script player still plays a day.
  played=$(printf 'confirm\nstep\nprint board.giorno\n' | "$usr/games/velisca-cli" 2>&1) || true
  grep -qx 'board.giorno=1' <<<"$played" || fail "packaged velisca-cli did not play a day: $played"
fi
# The library of lessons, where "Partita › Lezioni" finds it (../share/velisca/lezioni beside
# usr/games), and the packaged velisca-cli plays a lesson to its figure.
lessons=$usr/share/velisca/lezioni
shopt -s nullglob
lesson_files=("$lessons"/*.txt)
shopt -u nullglob
[[ ${#lesson_files[@]} -eq 7 ]] || fail "expected 7 lessons in usr/share/velisca/lezioni, found ${#lesson_files[@]}"
if [[ -x $usr/games/velisca-cli && -f $lessons/01-lotto-economico.txt ]]; then
  played=$(printf 'confirm\nauto\n' | "$usr/games/velisca-cli" --summary "$lessons/01-lotto-economico.txt" - 2>&1) || true
  grep -qx 'summary: livello_servizio=58,23' <<<"$played" || fail "packaged velisca-cli did not play lesson 1: $played"
fi
if [[ $windows == 1 ]]; then
  [[ -x $usr/games/velisca ]] || fail "no usr/games/velisca"
elif [[ -e $usr/games/velisca ]]; then
  fail "usr/games/velisca is packaged although the windows were not built"
fi

# Debian's documents: the machine-readable copyright file, the changelog, the manual pages.
doc=$usr/share/doc/velisca
if [[ ! -f $doc/copyright ]]; then
  fail "no usr/share/doc/velisca/copyright"
else
  head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"
  grep -q '^License: GPL-3.0-or-later$' "$doc/copyright" || fail "the copyright file names no GPL-3.0-or-later"
fi
[[ -f $doc/changelog.Debian.gz ]] && zcat "$doc/changelog.Debian.gz" | head -n 1 | grep -q "^velisca ($package_version)" ||
  fail "no usr/share/doc/velisca/changelog.Debian.gz for $package_version"
programs=(velisca-cli)
[[ $windows == 1 ]] && programs+=(velisca)
for program in "${programs[@]}"; do
  page=$usr/share/man/man6/$program.6.gz
  if [[ ! -f $page ]]; then
    fail "no manual page usr/share/man/man6/$program.6.gz"
  else
    zcat "$page" | grep -q "^\.TH \"\?${program^^}\"\? \"\?6" || fail "$program.6.gz is not a page of section 6"
    zcat "$page" | grep -qF -- '\-\-version' || fail "$program.6.gz does not describe --version"
    if [[ $program == velisca ]]; then
      # Every argument and option the game takes.
      for option in '\fB\-\-record\fR FILE' '\fB\-\-report\fR OUT.pdf SCRIPT' 'FILE'; do
        zcat "$page" | grep -qF -- "$option" || fail "velisca.6.gz does not describe $option"
      done
    fi
  fi
done

if [[ $windows != 1 ]]; then
  # Without the windows the desktop has nothing to start: no entry, no metainfo, no icon.
  shopt -s nullglob
  for f in "$usr/share/applications/velisca.desktop" "$usr"/share/metainfo/*.metainfo.xml \
           "$usr/share/icons/hicolor/scalable/apps/velisca.svg"; do
    if [[ -e $f ]]; then fail "${f#"$root"/} is packaged although the windows were not built"; fi
  done
else
  # The desktop entry and what it names.
  entry=$usr/share/applications/velisca.desktop
  if [[ ! -f $entry ]]; then
    fail "no usr/share/applications/velisca.desktop"
  else
    key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
    exec_program=$(key Exec | awk '{ print $1 }')
    [[ -n $exec_program ]] || fail "the desktop entry has no Exec"
    if [[ $exec_program == /* ]]; then
      fail "the desktop entry runs $exec_program, a path fixed at build time"
    elif [[ $windows == 1 && ! -x $usr/games/$exec_program ]]; then
      fail "the desktop entry runs $exec_program, which is not in usr/games"
    fi
    icon_name=$(key Icon)
    icon=$usr/share/icons/hicolor/scalable/apps/$icon_name.svg
    if [[ -z $icon_name ]]; then
      fail "the desktop entry has no Icon"
    elif [[ ! -f $icon ]]; then
      fail "the desktop entry's icon $icon_name is not in usr/share/icons/hicolor/scalable/apps"
    else
      file -b "$icon" | grep -q 'SVG' || fail "$icon_name.svg is not an SVG image: $(file -b "$icon")"
    fi
  fi

  # The metainfo and what it names.
  shopt -s nullglob
  metainfos=("$usr"/share/metainfo/*.metainfo.xml)
  if [[ ${#metainfos[@]} -ne 1 ]]; then
    fail "expected one metainfo file in usr/share/metainfo, found ${#metainfos[@]}"
  else
    metainfo=${metainfos[0]}
    element() { sed -n "s|.*<$1>\(.*\)</${1%% *}>.*|\1|p" "$metainfo"; }
    id=$(element id)
    [[ $(basename "$metainfo") == "$id.metainfo.xml" ]] || fail "metainfo file $(basename "$metainfo") is not named after its id '$id'"
    launchable=$(element 'launchable type="desktop-id"')
    [[ -f $usr/share/applications/$launchable ]] || fail "the metainfo launches '$launchable', which is not in usr/share/applications"
    [[ $(element 'icon type="stock"') == "${icon_name:-}" ]] || fail "the metainfo's icon '$(element 'icon type="stock"')' is not the desktop entry's '${icon_name:-}'"
    for binary in $(element binary); do
      [[ $binary == velisca && $windows != 1 ]] && continue
      [[ -x $usr/games/$binary ]] || fail "the metainfo provides $binary, which is not in usr/games"
    done
    grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
    grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo has no default screenshot"
    if ! appstreamcli validate-tree --no-net "$root" >"$scratch/validate-tree.log" 2>&1; then
      cat "$scratch/validate-tree.log" >&2
      fail "appstreamcli validate-tree rejects the unpacked package"
    fi
  fi
fi

if [[ $failures -gt 0 ]]; then
  echo "$failures check(s) failed for $(basename "$deb")" >&2
  exit 1
fi
echo "$(basename "$deb"): fields, dependencies and files as expected"
