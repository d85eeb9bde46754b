#!/usr/bin/env bash
# Installs the Debian 12 packages Lekhora needs to build, test and run. Idempotent: packages that
# are already installed are skipped, and nothing is done when everything is present.
#   scripts/setup-debian.sh           what `make build`, `make run` and `make test` need
#   scripts/setup-debian.sh checks    also clang with its sanitizer and libFuzzer runtimes
#                                     (`make sanitize`, `make fuzz`)
set -euo pipefail

packages=(
  build-essential cmake ccache pkg-config
  qt6-base-dev qt6-declarative-dev qt6-multimedia-dev qt6-speech-dev qt6-svg-dev
  qt6-speech-flite-plugin libqt6svg6 qt6-image-formats-plugins
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  fonts-lohit-deva fonts-noto-color-emoji fonts-droid-fallback
  pulseaudio pulseaudio-utils
  desktop-file-utils appstream dpkg-dev
)
if [ "${1:-}" = "checks" ]; then
  packages+=(clang libclang-rt-dev llvm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq || true
$SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
