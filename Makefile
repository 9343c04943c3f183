# The two commands that matter: `make run` (build and play) and `make test`
# (build and pass every test). Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
# CI turns warnings into errors, so a warning never lands.
WERROR ?= OFF
SNAPJAW := $(BUILD)/app/snapjaw

# Build output is the compiler's progress and errors, not make's bookkeeping.
MAKEFLAGS += --no-print-directory
BUILD_TOOL = cmake --build $(BUILD) -j$(JOBS) --target

.PHONY: all setup configure build run test bench bench-build clean

all: build

setup:
	@tools/setup

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNAPJAW_WERROR=$(WERROR) >/dev/null

# The game program alone: what `make run` needs.
build: configure
	@echo "build: the game ($(SNAPJAW))"
	@$(BUILD_TOOL) snapjaw

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: running a short headless demo instead (trace below)."; \
	  $(SNAPJAW) --headless --fresh --seconds 8 --trace -; \
	else \
	  $(SNAPJAW); \
	fi

test: configure
	@echo "build: the game and its tests"
	@$(BUILD_TOOL) snapjaw_test_programs
	@echo "test: running the suite"
	@tools/run-tests $(BUILD) $(JOBS)

bench-build: configure
	@echo "build: the benchmarks"
	@$(BUILD_TOOL) snapjaw_benchmarks

bench: bench-build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD)
