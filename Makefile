# make run: build, then start wallchart in a scratch folder beside the sample tree.
# make test: build, then run every test, and again under the sanitizers.
JOBS ?= 2

.PHONY: deps build run test test-plain test-sanitize clean

deps:
	@tools/deps.sh

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	@mkdir -p scratch
	@cp -n samples/*.ged scratch/ 2>/dev/null || true
	@cd scratch && ../build/wallchart

test-plain: build
	@ctest --test-dir build --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DWALLCHART_SANITIZE=ON >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

test: test-plain test-sanitize

clean:
	rm -rf build build-sanitize scratch
