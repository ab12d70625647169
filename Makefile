# The two set-up commands of the README: `make run` and `make test`.
# Both install whatever Debian packages are missing first.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
FUZZ_RUNS ?= 20000
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"

# The sanitizer builds, each in a folder of its own. The options reach every
# process of the build (the asset generator runs in it) and of the tests.
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
SUPPRESSIONS := $(CURDIR)/tests/sanitize
# Leak stacks are unwound in full, since the system libraries keep no frame
# pointers and the suppressions have to see their frames. Mesa draws with its
# plain software rasteriser there: the JIT of the default one makes each such
# unwind crawl.
ASAN_ENV := ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
  LSAN_OPTIONS=suppressions=$(SUPPRESSIONS)/lsan.supp \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  GALLIUM_DRIVER=softpipe
# GLib's slice allocator reuses blocks across threads under locks the thread
# sanitizer cannot see; with plain malloc its hand-overs match one entry of
# the suppressions.
TSAN_ENV := TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(SUPPRESSIONS)/tsan.supp \
  G_SLICE=always-malloc

.PHONY: all deps configure build run test fuzz sanitize sanitize-build sanitize-run tsan tsan-build tsan-run clean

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

# Each sanitizer tree is built, at the lowest priority, while the stage
# before it runs its tests, whose tails leave most of the cores idle; the
# tests keep the cores they ask for. A build's output is shown when it fails.
test: build
	@nice -n 19 $(MAKE) --no-print-directory sanitize-build > $(ASAN_DIR).build.log 2>&1 & builder=$$!; \
	  status=0; \
	  $(XVFB) ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout 600 || status=1; \
	  if [ $$status -eq 0 ]; then bash tests/fuzz/run-fuzz $(BUILD_DIR)/fuzz $(FUZZ_RUNS) || status=1; fi; \
	  wait $$builder || { cat $(ASAN_DIR).build.log; status=1; }; \
	  exit $$status
	@nice -n 19 $(MAKE) --no-print-directory tsan-build > $(TSAN_DIR).build.log 2>&1 & builder=$$!; \
	  status=0; \
	  $(MAKE) --no-print-directory sanitize-run || status=1; \
	  wait $$builder || { cat $(TSAN_DIR).build.log; status=1; }; \
	  exit $$status
	@$(MAKE) --no-print-directory tsan-run

# Every test under AddressSanitizer (with leak checks) and
# UndefinedBehaviorSanitizer.
sanitize: deps
	@$(MAKE) --no-print-directory sanitize-build
	@$(MAKE) --no-print-directory sanitize-run

sanitize-build:
	@mkdir -p $(ASAN_DIR)
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DTAVROK_SANITIZE=address > $(ASAN_DIR)/configure.log 2>&1 \
	  || { cat $(ASAN_DIR)/configure.log; exit 1; }
	@$(ASAN_ENV) cmake --build $(ASAN_DIR) -j $(JOBS)

sanitize-run:
	@$(ASAN_ENV) $(XVFB) ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS) --timeout 600

# The tests that run threads (label `threads`) under ThreadSanitizer; only
# their programs and what they need are built.
tsan: deps
	@$(MAKE) --no-print-directory tsan-build
	@$(MAKE) --no-print-directory tsan-run

tsan-build:
	@mkdir -p $(TSAN_DIR)
	@cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DTAVROK_SANITIZE=thread > $(TSAN_DIR)/configure.log 2>&1 \
	  || { cat $(TSAN_DIR)/configure.log; exit 1; }
	@$(TSAN_ENV) cmake --build $(TSAN_DIR) -j $(JOBS) --target tavrok_thread_tests

tsan-run:
	@$(TSAN_ENV) $(XVFB) ctest --test-dir $(TSAN_DIR) --output-on-failure -j $(JOBS) --timeout 600 -L threads

# The readers of outside input under libFuzzer (clang), a bounded number of
# inputs each.
fuzz: deps
	@bash tests/fuzz/run-fuzz $(BUILD_DIR)/fuzz $(FUZZ_RUNS)

clean:
	@rm -rf $(BUILD_DIR) $(BUILD_DIR).configure.log $(ASAN_DIR) $(ASAN_DIR).build.log $(TSAN_DIR) $(TSAN_DIR).build.log
