#!/usr/bin/env bash
# Builds Baselore's Debian packages in build/package/, <name>_<version>_<arch>.deb
# for baselore (the programs), libbaselore1, libbaselore-dev and
# python3-baselore, from a release build of its own (build/package-build: no
# tests, no benchmarks, Debian's hardening flags), and checks them with lintian.
#
# --check then installs them with apt into a fresh Debian 12 root
# (build/package/root; the bare root is made once by debootstrap and kept as
# build/package-cache/debian-12-root.tar, downloaded packages beside it) and
# runs scripts/check_installed.sh there. Needs root (sudo when not root).
#
#   scripts/package.sh [--check [--mirror URL]]
#
# debootstrap and the fresh root take their Debian mirror from this machine's
# apt configuration (the first URIs: of /etc/apt/sources.list.d/*.sources,
# else the first deb line of /etc/apt/sources.list), or from --mirror URL;
# the root's security updates come from the machine's own -security source
# when it has one.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: scripts/package.sh [--check [--mirror URL]]" >&2; exit 2; }

check=0
mirror=""
while [ $# -gt 0 ]; do
  case "$1" in
    --check) check=1 ;;
    --mirror) [ $# -ge 2 ] || usage; mirror=$2; shift ;;
    --mirror=*) mirror=${1#--mirror=} ;;
    *) usage ;;
  esac
  shift
done
[ -z "$mirror" ] || [ "$check" -eq 1 ] || usage

as_root=""
[ "$(id -u)" -eq 0 ] || as_root="sudo"
build=build/package-build
out=build/package
cache=build/package-cache
jobs=$(nproc)
[ "$jobs" -le 4 ] || jobs=4

build_package() {
  scripts/setup.sh dpkg-dev lintian desktop-file-utils librsvg2-bin
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  local ldflags
  ldflags=$(dpkg-buildflags --get LDFLAGS)
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBASELORE_APP=ON -DBASELORE_TESTS=OFF -DBASELORE_BENCH=OFF -DBASELORE_ICON_PNGS=ON \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
  cmake --build "$build" -j "$jobs"
  rm -rf "$build/cpack"
  cpack --config "$build/CPackConfig.cmake" -B "$build/cpack"
  mkdir -p "$out"
  rm -f "$out"/*.deb
  mv "$build"/cpack/*.deb "$out/"
  drop_ldconfig_scripts "$out"/libbaselore1_*.deb
  debs=("$out"/*.deb)
}

# CPack gives a package with a library in /usr/lib a postinst and a postrm
# that only call ldconfig; the package's ldconfig trigger does that job, so
# both are taken out (refusing a script that does anything else).
drop_ldconfig_scripts() {
  local deb=$1 tree=$build/cpack/unpacked script
  rm -rf "$tree"
  dpkg-deb -R "$deb" "$tree"
  for script in postinst postrm; do
    [ -f "$tree/DEBIAN/$script" ] || continue
    if grep -v -e '^#!' -e '^set -e$' -e '^if \[ "$1" = "\(configure\|remove\)" \]; then$' \
         -e '^[[:space:]]*ldconfig$' -e '^fi$' -e '^$' "$tree/DEBIAN/$script"; then
      echo "$deb: its $script does more than call ldconfig" >&2
      exit 1
    fi
    rm "$tree/DEBIAN/$script"
  done
  dpkg-deb --root-owner-group -b "$tree" "$deb" >/dev/null
  rm -rf "$tree"
}

inspect_package() {
  local deb
  for deb in "${debs[@]}"; do
    dpkg-deb --info "$deb"
    dpkg-deb --contents "$deb"
  done
  desktop-file-validate packaging/baselore.desktop
  # lintian fails on errors and warnings; the informational tags it prints
  # are listed in the README.
  lintian --fail-on error,warning --info "${debs[@]}"
  echo "lintian: no errors or warnings in ${debs[*]}"
}

# Unmounts whatever the check mounted inside the root.
unmount_root() {
  local mount
  for mount in "$root/var/cache/apt/archives" "$root/proc"; do
    if mountpoint -q "$mount"; then $as_root umount "$mount"; fi
  done
}

# The apt sources of this machine as "URI SUITE" lines, in the order apt
# reads them: the deb822 files first (their stanzas without "Enabled: no"),
# then the one-line sources.list.
apt_sources() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush() { if (enabled && types ~ /(^| )deb( |$)/) for (u = 1; u <= nu; ++u) for (s = 1; s <= ns; ++s) print uri[u], suite[s]
                         nu = ns = 0; types = ""; enabled = 1 }
      BEGIN { enabled = 1 }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      tolower($1) == "types:" { types = substr($0, index($0, ":") + 1) }
      tolower($1) == "uris:" { for (i = 2; i <= NF; ++i) uri[++nu] = $i }
      tolower($1) == "suites:" { for (i = 2; i <= NF; ++i) suite[++ns] = $i }
      tolower($1) == "enabled:" && tolower($2) == "no" { enabled = 0 }
      END { flush() }' "$file"
  done
  if [ -f /etc/apt/sources.list ]; then
    # deb [options] URI SUITE COMPONENT...
    sed -n 's/^[ \t]*deb[ \t]\+\(\[[^]]*\][ \t]\+\)\{0,1\}\([^ \t]\+\)[ \t]\+\([^ \t]\+\).*/\2 \3/p' /etc/apt/sources.list
  fi
}

# mirror: --mirror, else the first source of the machine; security: the first
# source of a -security suite, or none.
choose_mirrors() {
  local sources
  sources=$(apt_sources)
  if [ -z "$mirror" ]; then
    mirror=$(printf '%s\n' "$sources" | awk 'NF == 2 && $2 !~ /-security$/ { print $1; exit }')
  fi
  security=$(printf '%s\n' "$sources" | awk 'NF == 2 && $2 ~ /-security$/ { print $1; exit }')
  if [ -z "$mirror" ]; then
    echo "package.sh: no Debian mirror in this machine's apt sources; name one with --mirror URL" >&2
    exit 2
  fi
  echo "Debian mirror: $mirror${security:+; security updates: $security}"
}

fresh_root() {
  local tarball=$cache/debian-12-root.tar
  mkdir -p "$cache/archives/partial"
  if [ ! -f "$tarball" ]; then
    local bare=$cache/bootstrap
    $as_root rm -rf --one-file-system "$bare"
    $as_root debootstrap --variant=minbase --include=man-db bookworm "$bare" "$mirror"
    $as_root tar -C "$bare" --numeric-owner -cf "$tarball.part" .
    mv "$tarball.part" "$tarball"
    $as_root rm -rf --one-file-system "$bare"
  fi
  unmount_root
  $as_root rm -rf --one-file-system "$root"
  mkdir -p "$root"
  $as_root tar -C "$root" --numeric-owner -xf "$tarball"
  $as_root cp /etc/resolv.conf "$root/etc/resolv.conf"
  {
    echo "deb $mirror bookworm main"
    echo "deb $mirror bookworm-updates main"
    [ -z "$security" ] || echo "deb $security bookworm-security main"
  } | $as_root tee "$root/etc/apt/sources.list" >/dev/null
}

in_root() {
  $as_root chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# Only the package's Depends are installed, not its Recommends: what it
# declares must be enough to run it.
check_in_fresh_root() {
  scripts/setup.sh debootstrap
  root=$out/root
  trap unmount_root EXIT
  local started=$SECONDS
  choose_mirrors
  fresh_root
  echo "fresh Debian 12 root in $((SECONDS - started)) s"
  $as_root mount -t proc proc "$root/proc"
  $as_root mount --bind "$cache/archives" "$root/var/cache/apt/archives"
  $as_root cp "${debs[@]}" scripts/check_installed.sh "$root/tmp/"
  $as_root rm -rf "$root/tmp/consumer"
  $as_root cp -r tests/consumer "$root/tmp/consumer"
  local names=() deb
  for deb in "${debs[@]}"; do names+=("./$(basename "$deb")"); done
  in_root apt-get update -q
  in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ${names[*]}"
  echo "installed in a fresh Debian 12 root in $((SECONDS - started)) s"
  # What a developer adds to build against libbaselore-dev.
  in_root apt-get install -y -q --no-install-recommends g++ cmake make pkg-config
  desktop-file-validate "$root/usr/share/applications/baselore.desktop"
  in_root bash /tmp/check_installed.sh /tmp/consumer
}

build_package
inspect_package
[ "$check" -eq 0 ] || check_in_fresh_root
