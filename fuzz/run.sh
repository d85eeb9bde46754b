#!/usr/bin/env bash
# Builds the Hindi text fuzz target with clang's libFuzzer and runs it.
#   fuzz/run.sh [SECONDS]      (default 60; needs clang and libclang-rt-14-dev)
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-fuzz
mkdir -p "$out/corpus"
/usr/lib/qt6/libexec/rcc --name krutidev -o "$out/krutidev_resource.cpp" fuzz/krutidev.qrc
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fPIC \
  -Isrc $(pkg-config --cflags Qt6Core) \
  fuzz/fuzz_hinditext.cpp src/typing/krutidevtables.cpp src/typing/krutidevtounicode.cpp \
  src/typing/unicodetokrutidev.cpp src/typing/hindiencoding.cpp src/typing/hinditext.cpp \
  src/typing/graphemes.cpp "$out/krutidev_resource.cpp" \
  $(pkg-config --libs Qt6Core) -o "$out/fuzz_hinditext"
printf '%s' "f'k{kk O;fDr ds thou esa egRoiw.kZ Hkwfedk fuHkkrh gSA" > "$out/corpus/krutidev.txt"
printf '%s' "शिक्षा व्यक्ति के जीवन में महत्वपूर्ण भूमिका निभाती है।" > "$out/corpus/unicode.txt"
"$out/fuzz_hinditext" -max_total_time="${1:-60}" -max_len=4096 "$out/corpus"
