# The two commands of README: `make run` and `make test`. Everything else is a helper of those.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build asan asan-test setup setup-test bench clean

setup:
	@scripts/setup.sh build

setup-test:
	@scripts/setup.sh test

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/wolkenhainer $(ARGS)

asan: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DWOLKEN_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

asan-test: setup-test asan
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE slow

test: setup-test build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory asan-test

bench: build
	@$(BUILD)/wolkenhainer_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
