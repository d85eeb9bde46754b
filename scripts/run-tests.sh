#!/usr/bin/env bash
# Runs every test of a build folder. Widget tests draw offscreen; a private runtime folder keeps
# them away from the desktop session, and a private PulseAudio server with a null sink (when
# PulseAudio is installed) gives the audio tests a device without making a sound.
set -euo pipefail
build_dir=${1:-build}
jobs=${2:-$(nproc)}

export QT_QPA_PLATFORM=offscreen
export QT_MEDIA_BACKEND=gstreamer
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
export LEKHORA_DATA_DIR=$runtime/data
pulse_pid=""
cleanup() {
  if [ -n "$pulse_pid" ]; then kill "$pulse_pid" 2>/dev/null || true; fi
  rm -rf "$runtime"
}
trap cleanup EXIT

if command -v pulseaudio >/dev/null 2>&1; then
  pulseaudio --daemonize=no --exit-idle-time=-1 -n --system=false --disallow-exit \
    --load="module-native-protocol-unix" \
    --load="module-null-sink sink_name=lekhora_null" \
    --load="module-remap-source master=lekhora_null.monitor source_name=lekhora_mic" \
    >/dev/null 2>&1 &
  pulse_pid=$!
  sleep 0.5
fi

ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
