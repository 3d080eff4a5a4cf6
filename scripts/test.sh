#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build with
# warnings as errors, and a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# Between the two, the Debian package is built, installed, tried and removed. Then the
# Windows build (MinGW-w64, built beside the sanitizer tests) runs its tests under Wine
# while every fuzz target gets a short smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
phase_start=$SECONDS
phase() {  # ends the phase under way with its time, and names the next
  if [ -n "${phase_name:-}" ]; then
    echo "== $phase_name: $(( (SECONDS - phase_start) / 60 )) min $(( (SECONDS - phase_start) % 60 )) s"
  fi
  phase_name=$1
  phase_start=$SECONDS
  [ -n "$1" ] && echo "== $1"
  return 0
}

phase "setup"
bash scripts/setup.sh

# Most tests wait on a line's timing rather than a core: in the release build three of them
# a core keep both busy (5 min 10 s at two a core, 3 min 38 s at three); under the
# sanitizers the cores are the limit, and two a core already fill them.
# $1: the flavour; $2: tests left out of this run (a ctest -E pattern).
run_tests() {
  local per_core=2
  [ "$1" = release ] && per_core=3
  local jobs=$(( $(nproc) * per_core ))
  # The first run's durations let a later one start its longest tests first.
  if [ "$1" != release ] && [ -f build/release/Testing/Temporary/CTestCostData.txt ]; then
    mkdir -p "build/$1/Testing/Temporary"
    cp build/release/Testing/Temporary/CTestCostData.txt "build/$1/Testing/Temporary/"
  fi
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    ctest --test-dir "build/$1" --output-on-failure -j "$jobs" ${2:+-E "$2"}
}

phase "release build"
bash scripts/build.sh release
# While the release tests wait on their lines, the sanitizer build takes the cores they
# leave idle, at the lowest priority so that the tests' timing does not feel it.
setsid nice -n 19 bash scripts/build.sh sanitize >build/sanitize-build.log 2>&1 &
sanitize_build=$!
# A run that stops early takes the build beside it along (its own process group).
trap 'kill -- -"$sanitize_build" 2>/dev/null || true' EXIT
phase "release tests (the sanitizer build beside them)"
run_tests release
phase "package"
bash scripts/package.sh --no-setup
bash tests/package/lintian_test.sh
bash tests/package/install_guard_test.sh
bash tests/package/install_test.sh
phase "sanitize build (the rest of it)"
if ! wait "$sanitize_build"; then
  tail -n 60 build/sanitize-build.log
  exit 1
fi
phase "sanitize tests (the Windows build beside them)"
# Under the sanitizers many tests wait on lines too: the Windows build takes the cores they
# leave idle, at the lowest priority.
setsid nice -n 19 bash scripts/build-windows.sh --unoptimised >build/windows-build.log 2>&1 &
windows_build=$!
trap 'kill -- -"$sanitize_build" -"$windows_build" 2>/dev/null || true' EXIT
# The pseudo-terminal fault table, the fleet's waves of faulty units, the reply-delay table
# and the transfers with lrzsz are about the line, not memory: the release run covers them.
# The fleet's backups, comparison and keyring (its threads, libgit2, libsecret) run here too.
run_tests sanitize 'FaultTable|FleetUnits\.(AWriteWave|AWaveKilled|AVerificationFailure|CtrlC|AUnitPast|Firmware)|Delays/ReplyDelays|Lrzsz\.'
phase "Windows build (the rest of it)"
if ! wait "$windows_build"; then
  tail -n 60 build/windows-build.log
  exit 1
fi
phase "fuzz smoke (the Windows tests under Wine beside it)"
# The Windows tests wait on Wine and the simulated units rather than a core; each fuzz
# target runs for its seconds whatever else runs.
ctest --test-dir build/windows --output-on-failure -j 4 >build/windows-tests.log 2>&1 &
windows_tests=$!
bash fuzz/run.sh 6
if ! wait "$windows_tests"; then
  cat build/windows-tests.log
  exit 1
fi
tail -n 3 build/windows-tests.log
phase ""
echo "== all: $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s"
