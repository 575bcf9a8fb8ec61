# The README's two set-up commands are `make play` and `make test`.
BUILD_DIR ?= build
TEST_DIR  ?= build-tests
JOBS      ?= $(shell nproc)

.PHONY: deps build play test bench clean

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

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR)
