# The commands a newcomer runs. Each configures and builds what it needs first, and says nothing
# when there is nothing to build.
SHELL := bash
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=
# Ninja where it is installed (the deps script installs it): it schedules faster and is silent
# when everything is up to date. A build folder made before keeps the generator it was made with.
HAVE_NINJA := $(shell command -v ninja)
GENERATOR = $(if $(HAVE_NINJA),$(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja))
# The project's own builds treat warnings as errors; a plain cmake build does not.
CMAKE_FLAGS = $(call GENERATOR,$(1)) -DGROVE_WERROR=ON
# cmake --build, without the line ninja prints when there is nothing to do.
QUIET_BUILD = set -o pipefail; cmake --build $(1) -j $(JOBS) $(2) | { grep -v '^ninja: no work to do' || true; }

.PHONY: all deps configure build app run test bench sheets sanitize-configure sanitize fuzz clean web web-serve web-test

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	@cmake -S . -B $(BUILD) $(call CMAKE_FLAGS,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	@$(call QUIET_BUILD,$(BUILD))

# Only the app: a first run should not wait for the test programs.
app: deps configure
	@$(call QUIET_BUILD,$(BUILD),--target grove)

# Opens a window; with no display it plays every scene offscreen and saves PNGs under out/.
run: app
	@bash scripts/run.sh $(BUILD)/grove $(ARGS)

# A contact sheet per scene (four seasons at noon and at 22:00) under out/sheets; SCENES="A B"
# for only some.
SCENES ?=
sheets: app
	@bash scripts/sheets.sh $(BUILD)/grove out/sheets $(SCENES)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD)-bench $(call CMAKE_FLAGS,$(BUILD)-bench) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGROVE_BENCH=ON > /dev/null
	@$(call QUIET_BUILD,$(BUILD)-bench)
	@for b in $(BUILD)-bench/bench/bench_*; do echo "== $$b"; $$b; done

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang in a
# build that also holds the fuzz targets, so `make sanitize fuzz` compiles the code once.
SANITIZE_BUILD = $(BUILD)-asan
sanitize-configure: deps
	@cmake -S . -B $(SANITIZE_BUILD) $(call CMAKE_FLAGS,$(SANITIZE_BUILD)) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DGROVE_SANITIZE=ON -DGROVE_FUZZ=ON > /dev/null

sanitize: sanitize-configure
	@$(call QUIET_BUILD,$(SANITIZE_BUILD))
	@ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# libFuzzer targets for every reader of outside data (fuzz/), each run for FUZZ_SECONDS (default
# 60) from its seed corpus in fuzz/corpus/<name>; what they find goes to $(SANITIZE_BUILD)/fuzz-found.
FUZZ_SECONDS ?= 60
fuzz: sanitize-configure
	@$(call QUIET_BUILD,$(SANITIZE_BUILD),--target fuzz_all)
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
