# Sourced by the benchmark scripts, with source_dir set to the source tree:
# bench_build BUILD_DIR TARGET configures BUILD_DIR, builds TARGET in it and
# sets scratch to a fresh folder that is removed when the script ends.
bench_build() {
  cmake -S "$source_dir" -B "$1" >/dev/null
  cmake --build "$1" -j2 --target "$2" >/dev/null
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
}
