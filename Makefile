# Front door: every target installs what is missing first.
.PHONY: deps configure build test test-asan release run install bench stress fuzz clean

deps:
	@scripts/install-deps

configure: deps
	cmake --preset dev

build: configure
	cmake --build --preset dev

test: build
	ctest --preset dev
	$(MAKE) fuzz FUZZ_SECONDS=30

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

release: deps
	cmake --preset release
	cmake --build --preset release

run: release
	scripts/run-quillet build/release

# PREFIX=/usr/local by default; DESTDIR for packaging.
PREFIX ?= /usr/local
install: deps
	cmake --preset release -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build --preset release
	cmake --install build/release

bench: release
	bench/run-all build/release

# A thousand hard kills of a process counting and saving over a real store.
stress: configure
	cmake --build --preset dev --target quillet_crash_loop crash_loop_child
	build/dev/tests/stress/quillet_crash_loop --kills 1000 --child build/dev/tests/stress/crash_loop_child

# Every libFuzzer target for FUZZ_SECONDS each (clang, AddressSanitizer, UBSan).
FUZZ_SECONDS ?= 120
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzzers
	scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
