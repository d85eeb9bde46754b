# Quick start on a fresh Debian 12 machine:  make run   |   make test
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
CTEST_JOBS ?= $(JOBS)

export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_NOHASHDIR := 1

.PHONY: all setup configure build run test bench package clean sanitize fuzz

all: build

setup:
	@scripts/setup-debian.sh

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: setup $(BUILD_DIR)/CMakeCache.txt

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/lekhora $(ARGS)

test: build
	scripts/run-tests.sh $(BUILD_DIR) $(CTEST_JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# A Debian package of the programs, their menu entry and manual page: build/lekhora_VERSION_ARCH.deb
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Checking builds, separate from the normal one: the engine, lekhora-cli and the engine tests built
# with clang's AddressSanitizer and UndefinedBehaviorSanitizer (`make sanitize` runs the engine
# tests under them), and the libFuzzer targets of fuzz/ (`make fuzz FUZZ_SECONDS=N` runs each
# target for N seconds).
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
CHECK_CONFIGURE = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
	-DLEKHORA_ENGINE_ONLY=ON -DLEKHORA_PCH=OFF -DLEKHORA_SANITIZE=address,undefined

sanitize:
	@scripts/setup-debian.sh checks
	cmake -S . -B $(SANITIZE_DIR) $(CHECK_CONFIGURE)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp:print_suppressions=0 \
	scripts/run-tests.sh $(SANITIZE_DIR) $(CTEST_JOBS)

fuzz:
	@scripts/setup-debian.sh checks
	cmake -S . -B $(FUZZ_DIR) $(CHECK_CONFIGURE) -DLEKHORA_FUZZ=ON -DLEKHORA_BUILD_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR)
