#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build with
# warnings as errors, and a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# Between the two, the Debian package is built, installed, tried and removed, and every
# fuzz target gets a short smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

run_tests() {
  echo "== $1 build"
  bash scripts/build.sh "$1"
  echo "== $1 tests"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    ctest --test-dir "build/$1" --output-on-failure -j2
}

run_tests release
echo "== package"
bash scripts/package.sh --no-setup
bash tests/package/install_test.sh
echo "== fuzz smoke"
bash fuzz/run.sh 20
run_tests sanitize
