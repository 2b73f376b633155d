# Two commands for a fresh Debian or Ubuntu machine: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test soak docs setup build install clean

run: build
	./$(BUILD_DIR)/wraithdrift

test: build
	scripts/run-tests.sh $(BUILD_DIR)

setup:
	scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The engine and the game, built for PREFIX and installed there.
PREFIX ?= /usr/local
install: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cmake --install $(BUILD_DIR)

# Whole games with random input, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: any bad memory access or undefined behaviour
# fails the run.
SANITIZE_DIR ?= build-sanitize
soak: setup
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_SANITIZE=ON -DQF_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS) --target test_soak
	cd $(SANITIZE_DIR) && ALSOFT_DRIVERS=null ./tests/test_soak

# The API reference, made by Doxygen from the public headers' comments, in
# $(BUILD_DIR)/docs/html/. An undocumented public class or function fails it.
# Doxygen reads the headers through a folder where quillfen/ stands for
# engine/, so the pages name them as a game includes them.
DOCS_DIR ?= $(BUILD_DIR)/docs
docs: setup
	rm -rf $(DOCS_DIR)/html
	mkdir -p $(DOCS_DIR)/input
	ln -sfn $(CURDIR)/engine $(DOCS_DIR)/input/quillfen
	QF_DOCS_DIR=$(DOCS_DIR) QF_DOCS_INPUT=$(DOCS_DIR)/input doxygen docs/Doxyfile
	@echo "API reference: $(DOCS_DIR)/html/index.html"

clean:
	rm -rf $(BUILD_DIR)
