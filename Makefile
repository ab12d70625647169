# The two set-up commands of the README: `make run` and `make test`.
# Both install whatever Debian packages are missing first.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
FUZZ_RUNS ?= 20000
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"

.PHONY: all deps configure build run test fuzz clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > $(BUILD_DIR).configure.log 2>&1 \
	  || { cat $(BUILD_DIR).configure.log; exit 1; }

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/run-staged $(BUILD_DIR)/stage

test: build
	@$(XVFB) ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout 600
	@bash tests/fuzz/run-fuzz $(BUILD_DIR)/fuzz $(FUZZ_RUNS)

# The map reader under libFuzzer (clang), a bounded number of inputs.
fuzz: deps
	@bash tests/fuzz/run-fuzz $(BUILD_DIR)/fuzz $(FUZZ_RUNS)

clean:
	@rm -rf $(BUILD_DIR) $(BUILD_DIR).configure.log
