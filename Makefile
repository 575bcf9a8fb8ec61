# The README's two set-up commands are `make play` and `make test`.
BUILD_DIR ?= build
TEST_DIR  ?= build-tests
JOBS      ?= $(shell nproc)
PREFIX    ?= /usr/local

.PHONY: deps build play test bench rooms install clean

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

# Installs the game, its assets, menu entry, icons and metainfo under PREFIX (staged under
# DESTDIR when given, as packagers do): make install PREFIX=/usr DESTDIR=/tmp/stage
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR)
