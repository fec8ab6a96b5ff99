# make run    builds and starts the game beside its own game server, in a window
#             where a display is (else headless, and it says so)
# make test   installs what the build needs, builds and runs every test suite
# make test-sanitize  the same suites built with AddressSanitizer and UndefinedBehaviorSanitizer
# make test-release   the same suites built optimised, without the debug tools
# make build-sanitize, make build-test-release  build those two without running them
# make bench  builds the benchmarks optimised and prints their figures
# make fuzz   builds the fuzz targets with libFuzzer and both sanitizers and
#             runs each for FUZZ_SECONDS (default 60), FUZZ_JOBS at a time
#             (FUZZ_TARGETS="json api" runs only those)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
RELEASE_TEST_BUILD ?= build-relwithdebinfo
BENCH_BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS := $(shell nproc)
FUZZ_JOBS ?= $(JOBS)

.PHONY: setup build test build-sanitize test-sanitize build-test-release test-release run bench fuzz clean

setup:
	@scripts/setup

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 300

# A build folder of its own: the sanitizers change every object file. A finding
# stops its test (no recovery), so it fails here rather than scrolling past.
# It also builds the fuzz program, so a short fuzz pass needs no build of its
# own: `make fuzz FUZZ_BUILD=$(SANITIZE_BUILD) FUZZ_SECONDS=3`.
$(SANITIZE_BUILD)/build.ninja: | setup
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRASSMOOR_FUZZ=ON -DBRASSMOOR_BENCHMARKS=OFF

build-sanitize: setup $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

test-sanitize: build-sanitize
	ctest --test-dir $(SANITIZE_BUILD) -j $(JOBS) --output-on-failure --timeout 600

# Optimised and without the debug tools, as players get it: faults that only
# optimisation shows (an uninitialised value, a reordered side effect) and tests
# that lean on debug-only powers fail here. RelWithDebInfo rather than Release:
# the same optimisation level without the link-time pass, which would make
# every test program's link slow for no finding of its own.
$(RELEASE_TEST_BUILD)/build.ninja: | setup
	cmake -S . -B $(RELEASE_TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRASSMOOR_BENCHMARKS=OFF

build-test-release: setup $(RELEASE_TEST_BUILD)/build.ninja
	cmake --build $(RELEASE_TEST_BUILD) -j $(JOBS)

test-release: build-test-release
	ctest --test-dir $(RELEASE_TEST_BUILD) -j $(JOBS) --output-on-failure --timeout 300

# The game beside its own game server, both with their data under the build
# folder; Ctrl-C quits the game, which pushes its records before the server
# stops (scripts/run says how).
SERVER_ADDRESS ?= 127.0.0.1:7350
run: build
	@scripts/run $(BUILD) $(SERVER_ADDRESS) $(BUILD) $(ARGS)

$(BENCH_BUILD)/build.ninja: | setup
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

bench: setup $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# The sanitizer build, when it is the one named, is configured by its own rule.
ifneq ($(FUZZ_BUILD),$(SANITIZE_BUILD))
$(FUZZ_BUILD)/build.ninja: | setup
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	  -DCMAKE_CXX_COMPILER=clang++-16 -DBRASSMOOR_FUZZ=ON
endif

fuzz: setup $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target brassmoor-fuzz
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(RELEASE_TEST_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
