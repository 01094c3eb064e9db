# The two commands of the README, and a few for developers. CMake does the work.
JOBS ?= $(shell nproc)

.PHONY: play test build deps art bench package clean

play: build
	./build/default/app/morbela

test: build
	ctest --preset default -j $(JOBS)
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

deps:
	tools/install-deps

art: build
	cmake --build --preset default --target regenerate_art

package: build
	cmake --build --preset default --target package

# Rules benchmarks, then our program against two peers under Xvfb; writes bench/RESULTS.md.
bench: build
	bench/run

clean:
	rm -rf build
