#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Sluice needs, and fetches
# the Debian source packages the build compiles itself (Box2D: built with the game's own
# floating-point flags, it steps the same on every machine) into .deps/.
# Safe to run again: it installs and fetches only what is missing and says what that is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
  build-essential cmake pkg-config ninja-build dpkg-dev
  clang-14 libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfluidsynth-dev libvorbis-dev musescore-general-soundfont-small
  libpugixml-dev libcurl4-openssl-dev libsqlite3-dev sqlite3
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev
  fonts-dejavu-core xvfb xauth
  iproute2
  tiled
)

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

# Debian 12's own source package of a library, fetched by apt through a private list of source
# packages (the system's apt settings stay as they are; no root needed), checked against the
# archive's signed index, and unpacked with Debian's patches applied into .deps/NAME.
# Usage: fetch_source NAME VERSION (that version, or bookworm's current one if it has moved on)
fetch_source() {
  local name="$1" version="$2"
  local deps="$root/.deps"
  local unpacked="$deps/$name"
  if [ -f "$unpacked/.sluice-source" ]; then
    return
  fi
  echo "bootstrap: fetching Debian's source package of $name $version"
  local apt="$deps/apt" download="$deps/download-$name"
  rm -rf "$apt" "$unpacked" "$download"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$download"
  local mirror="${SLUICE_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" \
    > "$apt/sources.list"
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=$(id -un)")
  apt-get "${options[@]}" -qq update
  (
    cd "$download"
    apt-get "${options[@]}" -qq source --download-only "$name=$version" ||
      apt-get "${options[@]}" -qq source --download-only "$name"
    # apt checked the files against the signed index; dpkg-source checks them against the .dsc
    # (and says it cannot check the uploader's signature without debian-keyring: the archive's
    # signature is the one that counts here).
    if ! dpkg-source -x ./*.dsc "$unpacked" > unpack.log 2>&1; then
      cat unpack.log >&2
      exit 1
    fi
  )
  basename "$download"/*.dsc .dsc > "$unpacked/.sluice-source"
  rm -rf "$apt" "$download" "$deps/${name}"_*.orig.tar.*
  echo "bootstrap: $(cat "$unpacked/.sluice-source") unpacked in .deps/$name"
}

fetch_source box2d 2.4.1-3
echo "bootstrap: done"
