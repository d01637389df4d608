# The commands a newcomer runs. Each configures and builds what it needs first.
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps configure build app run test bench sanitize-configure sanitize fuzz clean web web-serve web-test

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the app: a first run should not wait for the test programs.
app: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target grove

# Opens a window; with no display it plays every scene offscreen and saves PNGs under out/.
run: app
	@bash scripts/run.sh $(BUILD)/grove $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGROVE_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/bench_*; do echo "== $$b"; $$b; done

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang in a
# build that also holds the fuzz targets, so `make sanitize fuzz` compiles the code once.
SANITIZE_BUILD = $(BUILD)-asan
sanitize-configure: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DGROVE_SANITIZE=ON -DGROVE_FUZZ=ON

sanitize: sanitize-configure
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# libFuzzer targets for every reader of outside data (fuzz/), each run for FUZZ_SECONDS (default
# 60) from its seed corpus in fuzz/corpus/<name>; what they find goes to $(SANITIZE_BUILD)/fuzz-found.
FUZZ_SECONDS ?= 60
fuzz: sanitize-configure
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target fuzz_all
	@bash scripts/run-fuzzers.sh $(SANITIZE_BUILD) $(FUZZ_SECONDS)

# The browser build (platform/web/): the libraries from Debian's source packages, built once into
# $(WEB_BUILD)/libs, then the app; the site to serve is $(WEB_BUILD)/site.
WEB_BUILD ?= $(BUILD)-web
WEB_PORT ?= 8080
web: deps configure
	@JOBS=$(JOBS) bash scripts/web/build.sh $(WEB_BUILD) $(BUILD)

# Serves the site on localhost and prints its address.
web-serve: web
	python3 platform/web/serve.py $(WEB_BUILD)/site --port $(WEB_PORT)

# The site in Debian's chromium, headless, driven by real touch events; screenshots in $(WEB_BUILD)/test.
web-test: web
	@bash scripts/web/install-deps.sh test
	node platform/web/test/web-test.mjs $(WEB_BUILD)/site $(WEB_BUILD)/test

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(SANITIZE_BUILD) $(WEB_BUILD)
