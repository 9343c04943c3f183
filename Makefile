# The two commands that matter: `make run` (build and play) and `make test`
# (build and pass every test). Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
SNAPJAW := $(BUILD)/app/snapjaw

.PHONY: all setup build run test bench clean

all: build

setup:
	@tools/setup

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: running a short headless demo instead (trace below)."; \
	  $(SNAPJAW) --headless --fresh --seconds 8 --trace -; \
	else \
	  $(SNAPJAW); \
	fi

# Window tests need a display: without one they run inside a virtual one.
test: build
	@if [ -z "$$DISPLAY" ]; then \
	  cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j$(JOBS); \
	else \
	  cd $(BUILD) && ctest --output-on-failure -j$(JOBS); \
	fi

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD)
