#!/bin/bash
# Installs the Debian packages that the build and the tests need.
# Idempotent: does nothing, and prints nothing, when all are present.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # the sdl display backend, and the real-X end-to-end tests
  libsdl2-dev libx11-dev xvfb xdotool x11-xkb-utils x11-apps x11-utils xclip
  # the install: the desktop file is checked
  desktop-file-utils
  # fonts and text drawing
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic fonts-vlgothic
  # opening documents with the desktop's applications (GIO, loaded at run time;
  # the shared MIME database tells a file's kind by its name)
  libglib2.0-dev shared-mime-info
  # fuzz targets (libFuzzer)
  clang libclang-rt-14-dev
  # archiver libraries
  liblhasa-dev libzip-dev
  # independent archive tools, used only as test and benchmark peers
  lhasa jlha-utils default-jre-headless zip unzip arj 7zip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
