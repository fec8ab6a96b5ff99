# make run    builds and starts the game beside its own game server, in a window
#             where a display is (else headless, and it says so)
# make test   installs what the build needs, builds and runs every test suite
# make test-sanitize  the same suites built with AddressSanitizer and UndefinedBehaviorSanitizer
# make bench  builds the benchmarks optimised and prints their figures
# make fuzz   builds the fuzz targets with libFuzzer and both sanitizers and
#             runs each for FUZZ_SECONDS (default 60), FUZZ_JOBS at a time
#             (FUZZ_TARGETS="json api" runs only those)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
BENCH_BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS := $(shell nproc)
FUZZ_JOBS ?= $(JOBS)

.PHONY: setup build test test-sanitize run bench fuzz clean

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

# The server runs in the background with its data under the build folder and
# stops when the game ends, however it ends. The game starts only once the
# server answers /readiness (at most 10 s); else make stops and says why, as it
# does when another program already answers on the address. It
# signs in with the key the server keeps in its data folder (passed in the
# environment, out of the process list) and keeps its own data under the
# build folder too.
SERVER_ADDRESS ?= 127.0.0.1:7350
run: build
	@if curl -s -o /dev/null http://$(SERVER_ADDRESS)/readiness; then \
	  echo "make run: something already answers on $(SERVER_ADDRESS); stop it or set SERVER_ADDRESS" >&2; exit 1; fi
	@$(BUILD)/brassmoor-server --address $(SERVER_ADDRESS) --data $(BUILD)/server-data & server=$$!; \
	trap 'kill $$server 2>/dev/null; wait $$server 2>/dev/null' EXIT; \
	for try in $$(seq 100); do \
	  curl -sf -o /dev/null http://$(SERVER_ADDRESS)/readiness && break; \
	  if ! kill -0 $$server 2>/dev/null; then \
	    echo "make run: the game server stopped before it was ready (its reason is above)" >&2; exit 1; fi; \
	  if [ $$try = 100 ]; then \
	    echo "make run: the game server did not answer http://$(SERVER_ADDRESS)/readiness within 10 s" >&2; exit 1; fi; \
	  sleep 0.1; \
	done; \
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
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
