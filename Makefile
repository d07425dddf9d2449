# The two commands of the README:
#   make run   builds and starts Dorvane on the embedded back end
#   make test  builds everything and runs the tests
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Lets ccache share results between checkouts of the project in other folders.
export CCACHE_BASEDIR ?= $(abspath $(CURDIR)/..)

.PHONY: all setup configure build run test bench clean format

all: build

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program a user runs is built apart from the tests' build, without the
# hooks that let tests inject faults, scripted answers or another signing key.
run: setup
	@cmake -S . -B $(BUILD)-run -G Ninja -DDORVANE_TEST_HOOKS=OFF -DDORVANE_BUILD_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-run -j $(JOBS)
	cd $(BUILD)-run/bin && ./dorvane

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: setup
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANE_BUILD_BENCH=ON -DDORVANE_BUILD_TESTS=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then QT_QPA_PLATFORM=offscreen "$$b" || exit 1; fi; done

clean:
	rm -rf $(BUILD) $(BUILD)-run $(BUILD)-bench

# Applies the repository's .clang-format to every C++ file under version control.
format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
