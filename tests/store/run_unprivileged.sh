#!/usr/bin/env bash
# Runs the saved store's tests as an ordinary user. File permissions do not bind the superuser, so
# under root (as on the CI machine) the tests of unwritable directories and read-only files would
# only skip; this creates an unprivileged user when it is missing and runs them as that user.
# Usage: tests/store/run_unprivileged.sh BUILD_DIR
set -euo pipefail
build=${1:?build directory}
tests="$build/tests/wg_tests"
filter='*Store*:*DamagedFile*'
if [ "$(id -u)" -ne 0 ]; then
  exec "$tests" --gtest_filter="$filter"
fi
user=wg-store-tests
if ! id -u "$user" >/dev/null 2>&1; then
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
fi
# A copy the user can reach: the build folder may lie under a home it cannot enter.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$tests" "$scratch/wg_tests"
chmod 755 "$scratch" "$scratch/wg_tests"
out="$scratch/output"
mkdir "$out" && chown "$user" "$out"
cd "$out"
runuser -u "$user" -- env HOME="$out" TMPDIR="$out" "$scratch/wg_tests" --gtest_filter="$filter" \
  --gtest_brief=0 | tee "$out/log"
# The permission tests must have run, not skipped, now that they are not run as root.
if grep -q "permissions do not bind the superuser" "$out/log"; then
  echo "run_unprivileged: the permission tests still skipped as $user" >&2
  exit 1
fi
