# The two commands of the README, and a few for developers. CMake does the work.
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 60
SOAK_GAMES ?= 10000

PORT ?= 8000

.PHONY: play test build deps art bench package fuzz soak windows web serve bench-web clean

# Only the program and what it needs: the tests and benchmarks are no part of playing.
play: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target morbela
	./build/default/app/morbela

test: build web
	tools/install-deps webtest
	ctest --preset default -j $(JOBS)
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=60
	$(MAKE) --no-print-directory windows
	ctest --preset windows -j $(JOBS)

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

deps:
	tools/install-deps

# The Windows program and its zip, cross-built with MinGW-w64 against SDL2, SDL2_ttf and
# FreeType built from Debian's sources (once per machine, in ~/.cache/morbela).
windows: deps
	tools/install-deps windows
	prefix=$$(tools/thirdparty windows) && \
	  cmake --preset windows -DMORBELA_THIRDPARTY_PREFIX="$$prefix" >/dev/null
	cmake --build --preset windows -j $(JOBS)

art: build
	cmake --build --preset default --target regenerate_art

package: build
	cmake --build --preset default --target package

# Rules benchmarks, then our program against two peers under Xvfb; writes bench/RESULTS.md.
bench: build web
	bench/run

# The rules under libFuzzer for FUZZ_SECONDS (clang, a build of its own).
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run.sh build/fuzz/tests/fuzz/rules_fuzz $(FUZZ_SECONDS) build/fuzz

# SOAK_GAMES whole games under ASan + UBSan, the invariants checked after every tick.
soak: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target rules_soak
	build/asan/tests/soak/rules_soak $(SOAK_GAMES)

# The game as a static web site in build/web (WebAssembly); the libraries are built once per
# machine from Debian's source packages (tools/thirdparty). Libraries built anew (another
# prefix) are found afresh, not through what the last configure remembered.
web: deps
	prefix=$$(JOBS=$(JOBS) tools/thirdparty web) && fresh= && \
	  { grep -qs "^SDL2_DIR:PATH=$$prefix/" build/wasm/CMakeCache.txt || fresh=--fresh; } && \
	  cmake --preset web $$fresh -DMORBELA_THIRDPARTY_PREFIX="$$prefix" >/dev/null
	cmake --build --preset web -j $(JOBS)

# The page's figures in headless Chromium, into bench/RESULTS.md (make bench includes them).
bench-web: web
	bench/web

# The site on this machine only, as a static host serves it (types, pre-compressed files);
# any static web server can serve build/web.
serve: web
	web/serve --port $(PORT) build/web

clean:
	rm -rf build
