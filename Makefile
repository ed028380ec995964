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

# The build speaks only when it fails; its whole output is kept in the build folder.
build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release > $(BUILD).configure.log 2>&1 || { cat $(BUILD).configure.log; exit 1; }
	@echo "Building wolkenhainer (log: $(BUILD)/build.log) ..."
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory > $(BUILD)/build.log 2>&1 || { cat $(BUILD)/build.log; exit 1; }

run: build
	@$(BUILD)/wolkenhainer $(ARGS)

asan: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DWOLKEN_SANITIZE=ON > $(ASAN_BUILD).configure.log 2>&1 || { cat $(ASAN_BUILD).configure.log; exit 1; }
	@echo "Building the sanitizer build (log: $(ASAN_BUILD)/build.log) ..."
	@cmake --build $(ASAN_BUILD) -j $(JOBS) -- --no-print-directory > $(ASAN_BUILD)/build.log 2>&1 || { cat $(ASAN_BUILD)/build.log; exit 1; }

asan-test: setup-test asan
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE slow

test: setup-test build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory asan-test

bench: build
	@$(BUILD)/wolkenhainer_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
