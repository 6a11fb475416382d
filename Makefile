# Thin wrapper over CMake + Ninja. `make demo`, `make test` and `make bench` work on a fresh machine.
JOBS ?= $(shell nproc)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
DEMO_OUT ?= out/demo
FUZZ_BUILD ?= build-fuzz
FUZZ_CXX ?= clang++-19
FUZZ_SECONDS ?= 5

.PHONY: deps build build-sanitize demo test fuzz-check bench clean

deps:
	scripts/install-deps

# Compiler warnings stop the sanitizer build, which only `make test` (and so CI) builds; the build
# that `make demo` and `make bench` use only reports them, so a newer compiler does not stop them.
build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELTOR_WERROR=OFF
	cmake --build $(BUILD) -j $(JOBS)

build-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELTOR_SANITIZE=ON -DZELTOR_WERROR=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

demo: build
	$(BUILD)/host/nelvar/nelvar register
	$(BUILD)/host/nelvar/nelvar tests
	$(BUILD)/host/nelvar/nelvar instrument --port sim
	@# Exit status 3 is a test that ran and did not pass: its files are written all the same.
	$(BUILD)/host/nelvar/nelvar run 100 --port sim --minutes 1 --auto --fullscreen --replace --out $(DEMO_OUT) || [ $$? -eq 3 ]
	@echo "The demo's files: $(DEMO_OUT)/result.xml (the saved result), $(DEMO_OUT)/report.pdf (its report), $(DEMO_OUT)/test-guide.png (the test's window), $(DEMO_OUT)/fullscreen.png (its full-screen live view just after the snapshot)"

test: build build-sanitize
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole tree built with clang, under libFuzzer's instrumentation and the sanitizers, warnings
# stopping it; then each libFuzzer target of the record loaders runs FUZZ_SECONDS on its seeds.
# CI runs it after `make test`, so the code keeps building with both compilers and the fuzzing
# stays usable.
fuzz-check:
	scripts/install-deps --fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DZELTOR_FUZZ=ON -DZELTOR_WERROR=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	scripts/fuzz-check $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; "$$b"; done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
