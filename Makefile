# make run: install what is missing, build release, play the game headless on the bundled content.
# make test: install, build with AddressSanitizer and UBSan, run every test through CTest.
.PHONY: run test bench build-release build-asan deps clean

JOBS ?= $(shell nproc)
LABEL ?=
BENCH_ARGS ?=

deps:
	@./scripts/install-deps.sh

build/release/CMakeCache.txt:
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNIGHTBAR_TESTS=OFF

build/asan/CMakeCache.txt:
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG= -DNIGHTBAR_SANITIZE=ON -DNIGHTBAR_BENCH=OFF

build-release: deps build/release/CMakeCache.txt
	cmake --build build/release -j $(JOBS)

build-asan: deps build/asan/CMakeCache.txt
	cmake --build build/asan -j $(JOBS)

run: build-release
	./build/release/apps/nightbar/nightbar --content build/release/content --seconds 380 --summary \
	  --script apps/nightbar/scripts/first-run.txt $(RUN_ARGS)

test: build-asan
	ctest --test-dir build/asan --output-on-failure -j $(JOBS) $(if $(LABEL),-L $(LABEL))

# Every benchmark program of the build, then one summary table; BENCH_ARGS go to each program.
bench: build-release
	./scripts/run-benchmarks.sh build/release $(BENCH_ARGS)

clean:
	rm -rf build
