# The README's two commands: `make run` and `make test`.
BUILD ?= build
DATA_DIR ?=
# Jobs: `make -jN` (or MAKEFLAGS=-jN) runs N, the build sharing make's own job slots; without
# a number, JOBS (every core unless set).
JOBS ?= $(or $(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS))),$(shell nproc))
# Read when a recipe runs: only then does MAKEFLAGS name make's job server.
BUILD_JOBS = $(if $(findstring --jobserver,$(MAKEFLAGS)),,-j $(JOBS))

.PHONY: run test test-build bench package sanitize sanitize-build format-check tidy clean

# Only what the program needs: no database server, no test libraries, no tests built.
run:
	@bash scripts/deps.sh
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVAK_BUILD_TESTS=OFF >/dev/null
	+cmake --build $(BUILD) $(BUILD_JOBS) --target tovak
	./$(BUILD)/src/tovak $(if $(DATA_DIR),--data-dir $(DATA_DIR),)

test: test-build
	QT_QPA_PLATFORM=offscreen TOVAK_REQUIRE_PG=1 bash scripts/with-postgres.sh \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

# The test programs built, not run. Line tables only (-g1): a failing test's backtrace still
# names its lines, and the tests build in three quarters of the time.
TEST_FLAGS = -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
test-build:
	@bash scripts/deps.sh test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVAK_BUILD_TESTS=ON $(TEST_FLAGS) >/dev/null
	+cmake --build $(BUILD) $(BUILD_JOBS)

bench:
	@bash scripts/deps.sh bench
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DTOVAK_BUILD_TESTS=OFF -DTOVAK_BUILD_BENCH=ON >/dev/null
	+cmake --build $(BUILD)-bench $(BUILD_JOBS)

# A Debian package of the program (`apt install ./build/tovak_….deb`), made from the program's
# build by its install rules.
package:
	@bash scripts/deps.sh package
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	+cmake --build $(BUILD) $(BUILD_JOBS) --target tovak
	cd $(BUILD) && cpack -G DEB

# The logic libraries' tests built with AddressSanitizer and UndefinedBehaviorSanitizer, run
# on both profiles.
SANITIZED_TESTS = core_tests db_tests engine_tests draws_tests betting_tests betting_text_tests \
  betting_sheet_tests masterdata_tests masterdata_rate_tests masterdata_rule_tests prizecheck_tests \
  prizecheck_road_tests exposure_tests ledger_tests statements_tests tools_tests app_tests
empty :=
space := $(empty) $(empty)
sanitize: sanitize-build
	ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  QT_QPA_PLATFORM=offscreen TOVAK_REQUIRE_PG=1 bash scripts/with-postgres.sh \
	  ctest --test-dir $(BUILD)-sanitize --output-on-failure -j $(JOBS) --timeout 600 \
	  -R '^($(subst $(space),|,$(SANITIZED_TESTS)))\.'

sanitize-build:
	@bash scripts/deps.sh test
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVAK_BUILD_TESTS=ON -DTOVAK_SANITIZE=ON >/dev/null
	+cmake --build $(BUILD)-sanitize $(BUILD_JOBS) --target $(SANITIZED_TESTS)

# Every C++ file as .clang-format lays it out.
format-check:
	@bash scripts/deps.sh format
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# clang-tidy with the repository's .clang-tidy on the program's own sources (not tests, bench or
# Qt's generated files); a bug-prone or performance finding fails it.
tidy:
	@bash scripts/deps.sh tidy
	cmake -S . -B $(BUILD)-tidy -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVAK_BUILD_TESTS=OFF \
	  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
	run-clang-tidy -quiet -p $(BUILD)-tidy -j $(JOBS) '^$(CURDIR)/src/'

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-sanitize $(BUILD)-tidy
