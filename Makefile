# make run: build, then start wallchart in a scratch folder beside the sample tree.
# make test: build, then run every test, and again in a second build under the
# address and undefined-behaviour sanitizers; it fails when either run fails.
# make test-plain / make test-sanitize run one of the two alone.
# make install: the programs into /usr/local/bin (PREFIX=... for another).
JOBS ?= 2

PREFIX ?= /usr/local

.PHONY: deps build build-sanitize run install test test-plain test-sanitize clean

deps:
	@tools/deps.sh

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j $(JOBS)

build-sanitize: deps
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DWALLCHART_SANITIZE=ON >/dev/null
	@cmake --build build-sanitize -j $(JOBS)

run: build
	@mkdir -p scratch
	@cp -n samples/*.ged scratch/ 2>/dev/null || true
	@cd scratch && ../build/wallchart

# wallchart and wallchart-pdf into PREFIX/bin, their modules into
# PREFIX/lib/wallchart.
install: build
	@cmake --install build --prefix $(PREFIX)

test-plain: build
	@ctest --test-dir build --output-on-failure -j $(JOBS)

test-sanitize: build-sanitize
	@ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

# Both suites run even when the first fails, so that one run reports all.
test: build build-sanitize
	@status=0; \
	echo "== tests, plain build"; \
	ctest --test-dir build --output-on-failure -j $(JOBS) || status=1; \
	echo "== tests, sanitizer build (address, undefined)"; \
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS) || status=1; \
	exit $$status

clean:
	rm -rf build build-sanitize scratch
