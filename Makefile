# Front door: every target installs what is missing first.
.PHONY: deps configure build test test-asan release run install bench clean

deps:
	@scripts/install-deps

configure: deps
	cmake --preset dev

build: configure
	cmake --build --preset dev

test: build
	ctest --preset dev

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

clean:
	rm -rf build
