# Two commands for a fresh Debian or Ubuntu machine: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test soak test-sanitize configure-sanitize fuzz docs setup build install clean

run: build
	./$(BUILD_DIR)/wraithdrift

test: build
	scripts/run-tests.sh $(BUILD_DIR)

setup:
	scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The engine, its tools and the game, built for PREFIX and installed there:
# only what is installed is built (no test, benchmark or example), in a build
# folder of its own, and only what building needs is set up.
PREFIX ?= /usr/local
INSTALL_BUILD_DIR ?= build-install
install:
	scripts/setup.sh build
	cmake -S . -B $(INSTALL_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DQF_BUILD_TESTS=OFF -DQF_BUILD_BENCH=OFF \
	  -DQF_BUILD_EXAMPLES=OFF -DQF_BUILD_GAME=ON -DQF_BUILD_TOOLS=ON
	cmake --build $(INSTALL_BUILD_DIR) -j $(JOBS)
	cmake --install $(INSTALL_BUILD_DIR)

# Built with AddressSanitizer and UndefinedBehaviorSanitizer, and run with
# LeakSanitizer on: any bad memory access, undefined behaviour or leak fails
# the program. No leak is suppressed (the GL driver's apparent one is dealt
# with in tests/sanitize/KeepGlDriver.cpp).
SANITIZE_DIR ?= build-sanitize
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
# Optimized lightly, with line tables only, so that the build is quick and a
# report still names every function and line; the examples' own programs
# are left out (their tests compile the same sources).
SANITIZE_FLAGS = -O1 -g1 -DNDEBUG
configure-sanitize: setup
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_SANITIZE=ON \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$(SANITIZE_FLAGS)" -DQF_BUILD_BENCH=OFF -DQF_BUILD_EXAMPLES=OFF

# Whole games with random input, 100,000 passes.
soak: configure-sanitize
	cmake --build $(SANITIZE_DIR) -j $(JOBS) --target test_soak
	cd $(SANITIZE_DIR) && ALSOFT_DRIVERS=null $(SANITIZER_ENV) ./tests/test_soak

# The whole suite, the soak included.
test-sanitize: configure-sanitize
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	$(SANITIZER_ENV) scripts/run-tests.sh $(SANITIZE_DIR)

# The readers under libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# (clang): each target runs FUZZ_SECONDS on its committed corpus, FUZZ_JOBS at
# a time, and any finding fails. FUZZ_TARGETS="a b" runs only those targets.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz: setup
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_FUZZ=ON -DQF_BUILD_TESTS=OFF -DQF_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_TARGETS="$(FUZZ_TARGETS)" scripts/run-fuzz.sh $(FUZZ_DIR)

# The API reference, made by Doxygen from the public headers' comments, in
# $(BUILD_DIR)/docs/html/, opening on the guide's first page (its links lead
# to the guide's pages). An undocumented public class or function fails it.
# Doxygen reads the headers through a folder where quillfen/ stands for
# engine/, so the pages name them as a game includes them.
DOCS_DIR ?= $(BUILD_DIR)/docs
docs: setup
	rm -rf $(DOCS_DIR)/html
	mkdir -p $(DOCS_DIR)/input
	ln -sfn $(CURDIR)/engine $(DOCS_DIR)/input/quillfen
	perl scripts/doxygen-mainpage.pl docs/README.md $(CURDIR)/docs > $(DOCS_DIR)/input/mainpage.md
	QF_DOCS_DIR=$(DOCS_DIR) QF_DOCS_INPUT=$(DOCS_DIR)/input doxygen docs/Doxyfile
	@echo "API reference: $(DOCS_DIR)/html/index.html"

clean:
	rm -rf $(BUILD_DIR) $(INSTALL_BUILD_DIR)
