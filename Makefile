# The README's two commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
DATA_DIR ?=

.PHONY: deps build run test bench clean

deps:
	@bash scripts/deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/tovak $(if $(DATA_DIR),--data-dir $(DATA_DIR),)

test: build
	QT_QPA_PLATFORM=offscreen bash scripts/with-postgres.sh \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

bench: deps
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DTOVAK_BUILD_BENCH=ON >/dev/null
	cmake --build $(BUILD)-bench -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-bench
