# The README's two set-up commands are `make play` and `make test`.
BUILD_DIR ?= build
TEST_DIR  ?= build-tests
JOBS      ?= $(shell nproc)
PREFIX    ?= /usr/local

.PHONY: deps build play test bench rooms catalog install clean fuzz sanitize

deps:
	@bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/houseflip

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOUSEFLIP_TESTS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DHOUSEFLIP_BENCH=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	bash bench/run-all

# Regenerates the room templates, the scene's room lists and the planned routes from the layout
# files (assets/layouts/), then proves again what changed: the prepared rooms whose template
# changed and the catalog levels that use a changed piece (their proven routes are stored).
rooms: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS) --target hf-rooms hf-levelcheck
	./$(BUILD_DIR)/hf-rooms --changed $(BUILD_DIR)/rooms-changed.txt
	@changed=$$(paste -sd, $(BUILD_DIR)/rooms-changed.txt); \
	if [ -z "$$changed" ]; then echo "no room template changed: nothing to prove"; \
	else ALSOFT_DRIVERS=null ./$(BUILD_DIR)/hf-levelcheck --changed "$$changed" --write-routes; fi

# Draws the composite level catalog anew from the pieces there are (run it after pieces were added
# or changed, once `make rooms` has proven them), proves every entry in every room type and in one
# session, then measures every level's difficulty again (docs/difficulty.json and .svg).
CATALOG_ENTRIES ?= 60
catalog: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS) --target hf-levelcheck hf-difficulty
	ALSOFT_DRIVERS=null ./$(BUILD_DIR)/hf-levelcheck --write-catalog $(CATALOG_ENTRIES) > $(BUILD_DIR)/catalog-proofs.txt
	@tail -n 1 $(BUILD_DIR)/catalog-proofs.txt
	ALSOFT_DRIVERS=null ./$(BUILD_DIR)/hf-difficulty

# Installs the game, its assets, menu entry, icons and metainfo under PREFIX (staged under
# DESTDIR when given, as packagers do): make install PREFIX=/usr DESTDIR=/tmp/stage
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# The instrumented build: clang with AddressSanitizer, UndefinedBehaviorSanitizer (with its check of
# floats converted to integers that cannot hold them) and libFuzzer's coverage, the test suites
# and the fuzz targets in one folder (g++ with the two sanitizers when there is no clang, without
# the fuzz targets). `make fuzz` runs every fuzz target FUZZ_SECONDS;
# `make sanitize` runs the tests and a bot run of SANITIZE_LEVELS levels with leak checking.
FUZZ_SECONDS    ?= 30
SANITIZE_LEVELS ?= 100
HAVE_CLANG      := $(shell command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1 && echo yes)
ifeq ($(HAVE_CLANG),yes)
SANITIZE_DIR    ?= build-fuzz
SANITIZE_CONFIG := -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHOUSEFLIP_FUZZ=ON
else
SANITIZE_DIR    ?= build-sanitize
SANITIZE_CONFIG := -DHOUSEFLIP_SANITIZE=address,undefined
endif
# Mesa unloads its software driver when the last GL context goes, before the leak check: what it
# leaks would show from an unknown module that no suppression can name, so it is kept loaded.
MESA_SWRAST     := $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so))
SANITIZE_ENV    := ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                   LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/lsan-suppressions.txt \
                   $(if $(MESA_SWRAST),LD_PRELOAD=$(MESA_SWRAST))

fuzz: deps
	@[ "$(HAVE_CLANG)" = yes ] || { echo "make fuzz: needs clang (apt-get install clang)" >&2; exit 1; }
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOUSEFLIP_TESTS=ON $(SANITIZE_CONFIG)
	cmake --build $(SANITIZE_DIR) -j $(JOBS) --target hf-fuzz
	bash scripts/run-fuzz $(SANITIZE_DIR) $(FUZZ_SECONDS)

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOUSEFLIP_TESTS=ON $(SANITIZE_CONFIG)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)
	rm -rf $(SANITIZE_DIR)/bot-data
	$(SANITIZE_ENV) ALSOFT_DRIVERS=null ./$(SANITIZE_DIR)/houseflip --headless --autoplay $(SANITIZE_LEVELS) \
	    --data-dir $(SANITIZE_DIR)/bot-data

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR)
