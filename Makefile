# The README's two commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
DATA_DIR ?=

.PHONY: run test bench clean

# Only what the program needs: no database server, no test libraries, no tests built.
run:
	@bash scripts/deps.sh
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVAK_BUILD_TESTS=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target tovak
	./$(BUILD)/src/tovak $(if $(DATA_DIR),--data-dir $(DATA_DIR),)

test:
	@bash scripts/deps.sh test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVAK_BUILD_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen TOVAK_REQUIRE_PG=1 bash scripts/with-postgres.sh \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

bench:
	@bash scripts/deps.sh bench
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DTOVAK_BUILD_TESTS=OFF -DTOVAK_BUILD_BENCH=ON >/dev/null
	cmake --build $(BUILD)-bench -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-bench
