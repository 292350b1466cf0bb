# Morvane: `make run` installs what is missing, builds and starts the game;
# `make test` installs, builds and runs every test headless.
BUILD ?= build
JOBS ?= $(shell nproc)
GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# The compiler cache serves a fresh clone in any folder: paths are taken relative to
# the checkout, and the precompiled headers are accepted as the cache's input.
export CCACHE_BASEDIR ?= $(abspath $(CURDIR)/..)
export CCACHE_NOHASHDIR ?= true
export CCACHE_SLOPPINESS ?= pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE ?= 5G
# The project's CI (CI=true) builds with warnings as errors.
CMAKE_FLAGS ?= $(if $(filter true,$(CI)),-DMORVANE_WERROR=ON)

.PHONY: setup configure build run test test-sanitize bench clean fuzz fuzz-run format-check

setup:
	@bash tools/install.sh

configure: setup
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS); fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./morvane

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer (only
# what the tests run is built: no game program, benchmarks or manuals). The include
# checks only read the sources, the install checks need the game program and the
# launcher check needs only the compiler, so they run once, in `make test`.
SAN_BUILD ?= build-san
SAN_TARGETS = morvane_tests morvane_ui_tests music_player
test-sanitize: setup
	@if [ ! -f $(SAN_BUILD)/CMakeCache.txt ]; then cmake -S . -B $(SAN_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_SANITIZE=ON -DMORVANE_WERROR=OFF; fi
	cmake --build $(SAN_BUILD) -j $(JOBS) --target $(SAN_TARGETS)
	cd $(SAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 900 -LE 'layers|install'

bench: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ./morvane_bench

# The fuzz targets (fuzz/*.cpp), built by clang with libFuzzer and the sanitizers in
# a folder of their own; clang is installed first when it is missing.
FUZZ_BUILD ?= build-fuzz
FUZZ_TARGETS ?= fuzz_load fuzz_play fuzz_resave
fuzz:
	@bash tools/install.sh fuzz
	@if [ ! -f $(FUZZ_BUILD)/CMakeCache.txt ]; then CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_FUZZ=ON; fi
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)

# Runs each fuzz target for FUZZ_SECONDS with the save dictionary, starting from the
# fixture saves; findings land in $(FUZZ_BUILD)/findings-<target>/. An input may grow
# to twice the largest fixture (at least 64 KiB): a bound below a fixture would cut the
# whole career saves in half, and the fuzzer would only see the loader refuse them.
FUZZ_SECONDS ?= 600
FUZZ_MAX_LEN ?= $(shell for f in tests/fixtures/*.json; do stat -c %s "$$f"; done | sort -n | tail -1 | \
	awk '{ n = 2 * $$1; print (n < 65536 ? 65536 : n) } END { if (NR == 0) print 65536 }')
fuzz-run: fuzz
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_BUILD)/corpus-$$t $(FUZZ_BUILD)/findings-$$t; \
		cp -n tests/fixtures/*.json $(FUZZ_BUILD)/corpus-$$t/ 2>/dev/null || true; \
		echo "[fuzz] $$t for $(FUZZ_SECONDS) s"; \
		ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen $(FUZZ_BUILD)/$$t -dict=fuzz/fuzz_load.dict \
			-max_len=$(FUZZ_MAX_LEN) -timeout=30 -rss_limit_mb=4096 -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_BUILD)/findings-$$t/ $(FUZZ_BUILD)/corpus-$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD)

# Checks the sources against .clang-format with Debian's clang-format, changing nothing.
FORMAT_FILES = git ls-files -- '*.cpp' '*.h'
format-check:
	@bash tools/install.sh clang-format
	@$(FORMAT_FILES) | xargs clang-format --dry-run --Werror
