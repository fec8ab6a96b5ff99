# make run    builds and starts the game beside its own game server, in a window
#             where a display is (else headless, and it says so)
# make test   installs what the build needs, builds and runs every test suite
# make test-sanitize  the same suites built with AddressSanitizer and UndefinedBehaviorSanitizer
# make test-release   the same suites built optimised, without the debug tools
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

.PHONY: setup build test test-sanitize test-release run bench fuzz clean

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
$(SANITIZE_BUILD)/build.ninja: | setup
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRASSMOOR_SANITIZE=ON

test-sanitize: setup $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) -j $(JOBS) --output-on-failure --timeout 600

# Optimised and without the debug tools, as players get it: faults that only
# optimisation shows (an uninitialised value, a reordered side effect) and tests
# that lean on debug-only powers fail here. RelWithDebInfo rather than Release:
# the same optimisation level without the link-time pass, which would make
# every test program's link slow for no finding of its own.
$(RELEASE_TEST_BUILD)/build.ninja: | setup
	cmake -S . -B $(RELEASE_TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

test-release: setup $(RELEASE_TEST_BUILD)/build.ninja
	cmake --build $(RELEASE_TEST_BUILD) -j $(JOBS)
	ctest --test-dir $(RELEASE_TEST_BUILD) -j $(JOBS) --output-on-failure --timeout 300

# The server runs in the background with its data under the build folder and
# stops when the game ends, however it ends. It runs in a session of its own,
# so the terminal's Ctrl-C reaches only the game: the game's quit pushes the
# player's records to a server that still answers, then the server is stopped.
# The game starts only once the server answers /readiness (each try at most
# 1 s, 10 s in all); else make stops and says why, as it does when another
# program already answers on the address. It signs in with the key the server
# keeps in its data folder (passed in the environment, out of the process list)
# and keeps its own data under the build folder too.
SERVER_ADDRESS ?= 127.0.0.1:7350
run: build
	@if curl -s -o /dev/null --max-time 1 http://$(SERVER_ADDRESS)/readiness; then \
	  echo "make run: something already answers on $(SERVER_ADDRESS); stop it or set SERVER_ADDRESS" >&2; exit 1; fi
	@setsid $(BUILD)/brassmoor-server --address $(SERVER_ADDRESS) --data $(BUILD)/server-data & server=$$!; \
	trap 'kill $$server 2>/dev/null; wait $$server 2>/dev/null' EXIT; \
	for try in $$(seq 10); do \
	  why=$$(curl -sS -f -o /dev/null --max-time 1 http://$(SERVER_ADDRESS)/readiness 2>&1) && break; \
	  if ! kill -0 $$server 2>/dev/null; then \
	    echo "make run: the game server stopped before it was ready (its reason is above)" >&2; exit 1; fi; \
	  if [ $$try = 10 ]; then \
	    echo "make run: the game server did not answer http://$(SERVER_ADDRESS)/readiness within 10 s: $$why" >&2; exit 1; fi; \
	  sleep 0.5; \
	done; \
	echo "make run: the game runs headless beside its server on http://$(SERVER_ADDRESS) (data in $(BUILD)/game-data);" \
	  "Ctrl-C quits the game, which saves and pushes the records, then the server stops"; \
	BRASSMOOR_SERVER_KEY="$$(cat $(BUILD)/server-data/server-key)" \
	  $(BUILD)/brassmoor --server http://$(SERVER_ADDRESS) --data $(BUILD)/game-data $(ARGS)

$(BENCH_BUILD)/build.ninja: | setup
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

bench: setup $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

$(FUZZ_BUILD)/build.ninja: | setup
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-16 -DBRASSMOOR_FUZZ=ON

fuzz: setup $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target brassmoor-fuzz
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(RELEASE_TEST_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
