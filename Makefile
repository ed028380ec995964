# The two commands of README: `make run` and `make test`. Everything else is a helper of those.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
WEB_BUILD ?= build-web
FUZZ_SECONDS ?= 60
FUZZERS := $(basename $(notdir $(wildcard fuzz/*Fuzzer.cpp)))
STORM_PASSES ?= 1000000
STORM_SEED ?= 1
JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test build asan asan-test fuzz storm setup setup-test setup-web web web-test bench install uninstall screenshots clean

setup:
	@scripts/setup.sh build

setup-test:
	@scripts/setup.sh test

setup-web:
	@scripts/setup.sh web

# The build speaks only when it fails; its whole output is kept in the build folder.
build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release > $(BUILD).configure.log 2>&1 || { cat $(BUILD).configure.log; exit 1; }
	@echo "Building wolkenhainer (log: $(BUILD)/build.log) ..."
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory > $(BUILD)/build.log 2>&1 || { cat $(BUILD)/build.log; exit 1; }

# The page: one self-contained file, $(WEB_BUILD)/wolkenhainer.html. Debian's emscripten needs its own
# node modules and its own Python; the font and the title come from the native build's converters.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
web: setup-web
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release > $(BUILD).configure.log 2>&1 || { cat $(BUILD).configure.log; exit 1; }
	@cmake --build $(BUILD) -j $(JOBS) --target generated_sources -- --no-print-directory > $(BUILD)/generated.log 2>&1 \
		|| { cat $(BUILD)/generated.log; exit 1; }
	@$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DWOLKEN_GENERATED_DIR=$(abspath $(BUILD))/generated > $(WEB_BUILD).configure.log 2>&1 \
		|| { cat $(WEB_BUILD).configure.log; exit 1; }
	@echo "Building the page (log: $(WEB_BUILD)/build.log) ..."
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) -- --no-print-directory > $(WEB_BUILD)/build.log 2>&1 \
		|| { cat $(WEB_BUILD)/build.log; exit 1; }
	@echo "The page: $(WEB_BUILD)/wolkenhainer.html; as a web app for a web space: $(WEB_BUILD)/site/"

# Ctrl-C (Ctrl-Break, exit code 255) is the player's own way out, not a failure of make's.
run: build
	@$(BUILD)/wolkenhainer $(ARGS) || { status=$$?; [ $$status -eq 255 ] || exit $$status; }

asan: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DWOLKEN_SANITIZE=ON > $(ASAN_BUILD).configure.log 2>&1 || { cat $(ASAN_BUILD).configure.log; exit 1; }
	@echo "Building the sanitizer build (log: $(ASAN_BUILD)/build.log) ..."
	@cmake --build $(ASAN_BUILD) -j $(JOBS) -- --no-print-directory > $(ASAN_BUILD)/build.log 2>&1 || { cat $(ASAN_BUILD)/build.log; exit 1; }

# Mesa's OpenGL rasteriser leaves allocations behind at exit in libraries already unloaded, which the
# leak checker cannot tell from the program's own: the OpenGL cases run in the plain build only.
asan-test: setup-test asan
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE slow -E '[Oo]pengl'

test: setup-test build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory web-test
	@$(MAKE) --no-print-directory asan-test
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=10

# The page in headless Chromium, against the native binary (Debian's Selenium belongs to Debian's Python),
# what it offers a screen reader and a keyboard, with axe-core's rules (scripts/setup.sh test installs it),
# its QR codes read back by zbar, the class's camera (a fake one playing a video of QR codes made at test
# time) and its long replays, the web app served from 127.0.0.1, what the single file and the web app's
# first visit weigh, how the page starts (WebKit without SIMD, failures to start), what a real screen reader
# (Orca) says of it, the picture's legibility at sizes below its dots, and the page's main tests in each
# engine (tests/web/EngineTest.py).
# The teachers' guide in the web app and the page's worksheet: tests/web/GuidePageTest.py.
ENGINES := chromium webkit webkit-nosimd firefox
web-test: setup-test build web
	@/usr/bin/python3 tests/web/PageBrowserTest.py $(WEB_BUILD)/wolkenhainer.html $(BUILD)/wolkenhainer
	@/usr/bin/python3 tests/web/LessonDataTest.py $(WEB_BUILD)/wolkenhainer.html $(BUILD)/wolkenhainer
	@/usr/bin/python3 tests/web/AccessibilityTest.py $(WEB_BUILD)/wolkenhainer.html tests/web/axe/node_modules/axe-core/axe.min.js
	@/usr/bin/python3 tests/web/ClassViewTest.py $(WEB_BUILD)/wolkenhainer.html $(BUILD)/wolkenhainer tests/web/axe/node_modules/axe-core/axe.min.js
	@/usr/bin/python3 tests/web/QrTest.py $(WEB_BUILD)/wolkenhainer.html tests/web/axe/node_modules/axe-core/axe.min.js
	@/usr/bin/python3 tests/web/CameraTest.py $(WEB_BUILD)/wolkenhainer.html $(BUILD)/wolkenhainer tests/web/axe/node_modules/axe-core/axe.min.js
	@/usr/bin/python3 tests/web/SiteTest.py $(WEB_BUILD)/site $(WEB_BUILD)/wolkenhainer.html
	@/usr/bin/python3 tests/web/SizeTest.py $(WEB_BUILD)/site $(WEB_BUILD)/wolkenhainer.html
	@/usr/bin/python3 tests/web/GuidePageTest.py $(WEB_BUILD)/site $(BUILD)/wolkenhainer tests/web/axe/node_modules/axe-core/axe.min.js
	@/usr/bin/python3 tests/web/StartTest.py $(WEB_BUILD)/wolkenhainer.html $(BUILD)/wolkenhainer
	@/usr/bin/python3 tests/web/ScreenReaderTest.py $(WEB_BUILD)/wolkenhainer.html
	@/usr/bin/python3 tests/web/LegibilityTest.py $(WEB_BUILD)/wolkenhainer.html $(BUILD)/wolkenhainer
	@failed=""; for engine in $(ENGINES); do \
		/usr/bin/python3 tests/web/EngineTest.py $$engine $(WEB_BUILD)/wolkenhainer.html $(BUILD)/wolkenhainer || failed="$$failed $$engine"; \
	done; if [ -n "$$failed" ]; then echo "The page's main tests failed in:$$failed"; exit 1; fi

# Each fuzzer for FUZZ_SECONDS, starting from its corpus in fuzz/corpus; what it adds stays in the build.
fuzz: setup-test
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DWOLKEN_FUZZ=ON \
		> $(FUZZ_BUILD).configure.log 2>&1 || { cat $(FUZZ_BUILD).configure.log; exit 1; }
	@echo "Building the fuzzers (log: $(FUZZ_BUILD)/build.log) ..."
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZERS) -- --no-print-directory > $(FUZZ_BUILD)/build.log 2>&1 \
		|| { cat $(FUZZ_BUILD)/build.log; exit 1; }
	@for fuzzer in $(FUZZERS); do \
		mkdir -p $(FUZZ_BUILD)/corpus/$$fuzzer; \
		$(FUZZ_BUILD)/$$fuzzer -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ \
			$(FUZZ_BUILD)/corpus/$$fuzzer fuzz/corpus/$$fuzzer >$(FUZZ_BUILD)/$$fuzzer.log 2>&1; \
		status=$$?; \
		echo "$$fuzzer: $$(grep -o 'number_of_executed_units: *[0-9]*' $(FUZZ_BUILD)/$$fuzzer.log | grep -o '[0-9]*$$') runs in $(FUZZ_SECONDS) s, exit $$status"; \
		if [ $$status -ne 0 ]; then tail -n 40 $(FUZZ_BUILD)/$$fuzzer.log; exit 1; fi; \
	done

# The key storm at full size, under the sanitizers (a reduced storm is part of every test run).
storm: asan
	@WOLKEN_STORM_PASSES=$(STORM_PASSES) WOLKEN_STORM_SEED=$(STORM_SEED) \
		$(ASAN_BUILD)/wolkenhainer_tests --gtest_filter='KeyStorm.RandomKeys*'

bench: setup-test build web
	@WOLKEN_PAGE=$(WEB_BUILD)/wolkenhainer.html bench/Bench.sh $(BUILD)

# The binary, the manual page, the desktop entry, the AppStream metadata and the icon under PREFIX
# (inside DESTDIR when given); what went where is kept in the build folder's install_manifest.txt.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes exactly what the last make install put in place (give the same DESTDIR).
uninstall:
	@DESTDIR="$(DESTDIR)" scripts/uninstall.sh $(BUILD)

# The pictures of docs/, made by the program's own headless screenshots.
screenshots: build
	@$(BUILD)/wolkenhainer --headless --seed=1 --keys="x +3000 shot=docs/main.png Esc" STAT 4 >/dev/null
	@$(BUILD)/wolkenhainer --headless --seed=6 --keys="x +12000 shot=docs/trace.png Esc" SCOPE STAT 5 >/dev/null

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
