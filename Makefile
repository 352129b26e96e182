# Entry points: `make run` and `make test` install what is missing, build, and run.
BUILD_DIR ?= build
WINDOWS_DIR ?= build-windows
WERROR := $(if $(filter true 1 yes,$(CI)),ON,OFF)
WINDOWS_CMAKE := cmake -S . -B $(WINDOWS_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DQUILLMASK_WERROR=$(WERROR)
JOBS ?= $(shell nproc)
SAMPLE := samples/family.ged

.PHONY: all deps build run test windows package package-windows screenshots bench fuzz clean

all: build

# Without the tests, whose packages only `make test` installs (it configures
# the same folder with them); BUILD_OPTIONS adds what a target below asks for.
build:
	scripts/install-deps.sh build
	cmake -S . -B $(BUILD_DIR) -DQUILLMASK_WERROR=$(WERROR) -DBUILD_TESTING=OFF $(BUILD_OPTIONS)
	cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	scripts/run-sample.sh $(BUILD_DIR) $(SAMPLE)

# The Linux tests, then the Windows build's tests under Wine, which compare
# its copies of the corpus with the Linux program's. A test Wine fails to
# start on a busy machine (no output, in a hundredth of a second) is run
# once more; a test that fails fails twice.
test:
	scripts/install-deps.sh test windows-test
	cmake -S . -B $(BUILD_DIR) -DQUILLMASK_WERROR=$(WERROR) -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) -j$(JOBS)
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)
	$(WINDOWS_CMAKE) -DBUILD_TESTING=ON -DQUILLMASK_LINUX_CLI=$(abspath $(BUILD_DIR))/bin/quillmask-cli
	cmake --build $(WINDOWS_DIR) -j$(JOBS) --target all package-windows
	scripts/wine-ctest.sh $(WINDOWS_DIR) --output-on-failure --repeat until-pass:2 -j$(JOBS)

# The window and the command-line program for 64-bit Windows, cross-built
# with MinGW-w64: $(WINDOWS_DIR)/bin/Quillmask.exe and quillmask-cli.exe.
windows:
	scripts/install-deps.sh windows
	$(WINDOWS_CMAKE) -DBUILD_TESTING=OFF
	cmake --build $(WINDOWS_DIR) -j$(JOBS)

# The Windows setup program, quillmask-<version>-setup.exe, and the portable
# quillmask-<version>-portable.zip, into $(WINDOWS_DIR).
package-windows:
	scripts/install-deps.sh package-windows
	$(WINDOWS_CMAKE) -DBUILD_TESTING=OFF
	cmake --build $(WINDOWS_DIR) -j$(JOBS) --target package-windows

# The Debian package, quillmask_<version>_<arch>.deb, into the build folder.
package: build
	scripts/install-deps.sh package
	cd $(BUILD_DIR) && cpack -G DEB

# The window as the software centre shows it, into packaging/screenshots/.
screenshots: build
	scripts/install-deps.sh screenshots
	scripts/take-screenshots.sh $(BUILD_DIR) packaging/screenshots

# The benchmark programs are built with the rest, into $(BUILD_DIR)/bin.
bench: BUILD_OPTIONS = -DQUILLMASK_BENCH=ON
bench: build
	scripts/install-deps.sh bench
	bench/run.sh $(BUILD_DIR)

# What a fuzz run finds lands in tests/fuzz/found/, which `make test` replays:
# commit it with its fix.
fuzz:
	scripts/install-deps.sh fuzz
	cmake -S . -B $(BUILD_DIR)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUILLMASK_FUZZ=ON -DBUILD_TESTING=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
	cmake --build $(BUILD_DIR)-fuzz -j$(JOBS) --target fuzz_line_model
	mkdir -p $(BUILD_DIR)-fuzz/corpus
	$(BUILD_DIR)-fuzz/bin/fuzz_line_model -max_total_time=$(or $(FUZZ_SECONDS),60) -artifact_prefix=tests/fuzz/found/ \
	  $(BUILD_DIR)-fuzz/corpus tests/fuzz/seeds

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-fuzz $(WINDOWS_DIR)
