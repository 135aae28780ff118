#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Sluice needs, and fetches
# the Debian source packages the build compiles itself (Box2D: built with the game's own
# floating-point flags, it steps the same on every machine) into .deps/.
# Safe to run again: it installs and fetches only what is missing and says what that is.
# `bootstrap.sh --arm64` also installs the arm64 cross compilers and qemu, and fills
# .deps/arm64-sysroot with the arm64 builds of the libraries (scripts/cross_arm64.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
arm64=false
[ "${1:-}" = "--arm64" ] && arm64=true

packages=(
  build-essential cmake pkg-config ninja-build dpkg-dev
  clang-14 libclang-rt-14-dev clang-format libc++-dev libc++abi-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfluidsynth-dev libvorbis-dev musescore-general-soundfont-small
  libpugixml-dev libcurl4-openssl-dev libsqlite3-dev sqlite3
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev libssl-dev
  fonts-dejavu-core xvfb xauth
  iproute2
  tiled
)

if $arm64; then
  packages+=(crossbuild-essential-arm64 qemu-user)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "bootstrap: all ${#packages[@]} packages present"
else
  echo "bootstrap: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "bootstrap: installing packages needs root or sudo; as root, run:" >&2
      echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  echo "bootstrap: packages installed"
fi

# Debian 12's own source packages, fetched by apt through a private list of source packages
# (the system's apt settings stay as they are; no root needed), checked against the archive's
# signed index, and unpacked with Debian's patches applied into .deps/NAME.
# Usage: fetch_sources NAME=VERSION... (that version, or bookworm's current one if it has
# moved on)
fetch_sources() {
  local deps="$root/.deps" wanted=() item
  for item in "$@"; do
    [ -f "$deps/${item%%=*}/.sluice-source" ] || wanted+=("$item")
  done
  [ ${#wanted[@]} -gt 0 ] || return 0
  echo "bootstrap: fetching Debian's source packages ${wanted[*]}"
  local apt="$deps/apt"
  rm -rf "$apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  local mirror="${SLUICE_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" \
    > "$apt/sources.list"
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=$(id -un)")
  apt-get "${options[@]}" -qq update
  for item in "${wanted[@]}"; do
    local name="${item%%=*}"
    local unpacked="$deps/$name" download="$deps/download-$name"
    rm -rf "$unpacked" "$download"
    mkdir -p "$download"
    (
      cd "$download"
      apt-get "${options[@]}" -qq source --download-only "$item" ||
        apt-get "${options[@]}" -qq source --download-only "$name"
      # apt checked the files against the signed index; dpkg-source checks them against the
      # .dsc (and says it cannot check the uploader's signature without debian-keyring: the
      # archive's signature is the one that counts here).
      if ! dpkg-source -x ./*.dsc "$unpacked" > unpack.log 2>&1; then
        cat unpack.log >&2
        exit 1
      fi
    )
    basename "$download"/*.dsc .dsc > "$unpacked/.sluice-source"
    rm -rf "$download" "$deps/${name}"_*.orig.tar.*
    echo "bootstrap: $(cat "$unpacked/.sluice-source") unpacked in .deps/$name"
  done
  rm -rf "$apt"
}

# The same versions as the installed libraries, where one is installed.
source_of() {
  dpkg-query -W -f='${source:Package}=${source:Version}' "$1"
}

# Box2D is always built from source. pugixml and cpp-httplib too in a libc++ build (C++
# libraries compiled against libstdc++ cannot be linked into it), like GoogleTest from
# /usr/src/googletest.
fetch_sources box2d=2.4.1-3 "$(source_of libpugixml-dev)" "$(source_of libcpp-httplib-dev)"

# The arm64 libraries the cross build links, at the versions of the installed amd64 ones, with
# everything they need, unpacked into .deps/arm64-sysroot. apt resolves and downloads them
# through a private arm64 configuration that knows of no installed package; nothing is
# installed into the system (a multiarch install would have to match every amd64 version).
# What the cross compilers bring (the C and C++ runtime) stays out.
arm64_sysroot() {
  local deps="$root/.deps"
  local sysroot="$deps/arm64-sysroot"
  local libraries=(
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    libfluidsynth-dev libvorbis-dev libpugixml-dev libcurl4-openssl-dev libsqlite3-dev
    libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
    libgtest-dev libgmock-dev libcpp-httplib-dev libssl-dev nlohmann-json3-dev libcli11-dev
  )
  local pinned=() p
  for p in "${libraries[@]}"; do
    pinned+=("$p=$(dpkg-query -W -f='${Version}' "$p")")
  done
  local stamp="${pinned[*]}"
  if [ -f "$sysroot/.sluice-sysroot" ] && [ "$(cat "$sysroot/.sluice-sysroot")" = "$stamp" ]; then
    return
  fi
  echo "bootstrap: fetching the arm64 libraries into .deps/arm64-sysroot"
  local apt="$deps/apt-arm64"
  rm -rf "$apt" "$sysroot"
  mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/etc" "$sysroot"
  : > "$apt/status"
  local mirror="${SLUICE_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
  local security="${SLUICE_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}"
  local key=/usr/share/keyrings/debian-archive-keyring.gpg
  {
    echo "deb [arch=arm64 signed-by=$key] $mirror bookworm main"
    echo "deb [arch=arm64 signed-by=$key] $mirror bookworm-updates main"
    echo "deb [arch=arm64 signed-by=$key] $security bookworm-security main"
  } > "$apt/etc/sources.list"
  local options=(-o "APT::Architecture=arm64" -o "APT::Architectures::=arm64"
    -o "Dir::Etc::SourceList=$apt/etc/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::Etc::Preferences=/dev/null" -o "Dir::Etc::PreferencesParts=/dev/null"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::State::status=$apt/status"
    -o "Dir::Cache=$apt" -o "Dir::Cache::archives=$apt/archives" -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=$(id -un)" -o "APT::Install-Recommends=false")
  apt-get "${options[@]}" -qq update
  # A machine that has not been upgraded may have versions the archive no longer carries:
  # then the archive's current one of the same release (noted, not hidden).
  local wanted=() item
  for item in "${pinned[@]}"; do
    if apt-cache "${options[@]}" madison "${item%%=*}" | awk '{print $3}' | grep -qxF "${item#*=}"; then
      wanted+=("$item")
    else
      echo "bootstrap: arm64 ${item%%=*} ${item#*=} is no longer in the archive; taking its current version"
      wanted+=("${item%%=*}")
    fi
  done
  apt-get "${options[@]}" -qq -y --download-only install "${wanted[@]}" > /dev/null
  local toolchain='^(libc6|libc6-dev|libgcc-s1|libgcc-[0-9]+-dev|libstdc\+\+6|libstdc\+\+-[0-9]+-dev|gcc-[0-9]+-base|linux-libc-dev|libcrypt1|libcrypt-dev|libasan[0-9]+|liblsan0|libtsan[0-9]+|libubsan1|libhwasan0|libitm1|libatomic1|libgomp1)_'
  local deb unpacked=0
  # A merged /usr, as Debian 12 has: /lib and /usr/lib are one.
  mkdir -p "$sysroot/usr/lib" "$sysroot/usr/bin" "$sysroot/usr/sbin"
  ln -s usr/lib "$sysroot/lib"
  ln -s usr/bin "$sysroot/bin"
  ln -s usr/sbin "$sysroot/sbin"
  for deb in "$apt"/archives/*.deb; do
    if basename "$deb" | grep -Eq "$toolchain"; then continue; fi
    dpkg-deb --fsys-tarfile "$deb" | tar -x --keep-directory-symlink -C "$sysroot"
    unpacked=$((unpacked + 1))
  done
  # Absolute links point into the sysroot, not into this machine.
  local link target
  while IFS= read -r link; do
    target="$(readlink "$link")"
    ln -sfn "$sysroot$target" "$link"
  done < <(find "$sysroot" -type l -lname '/*')
  # Linker scripts name their libraries by absolute path.
  grep -lsIE '^(GROUP|INPUT)' "$sysroot"/usr/lib/aarch64-linux-gnu/*.so 2>/dev/null |
    while IFS= read -r script; do
      sed -i -E "s# /(usr/)?lib/aarch64-linux-gnu/# $sysroot/usr/lib/aarch64-linux-gnu/#g" "$script"
    done
  rm -rf "$apt"
  echo "$stamp" > "$sysroot/.sluice-sysroot"
  echo "bootstrap: $unpacked arm64 packages unpacked in .deps/arm64-sysroot"
}

if $arm64; then
  arm64_sysroot
fi
echo "bootstrap: done"
