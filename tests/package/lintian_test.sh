#!/usr/bin/env bash
# The package built by scripts/package.sh passes lintian with no error and no warning
# (its overrides, each with its reason, are in packaging/lintian-overrides).
set -euo pipefail
cd "$(dirname "$0")/../.."
deb=$(ls build/release/zrconfig_*.deb)
lintian --fail-on error,warning --display-info "$deb"
echo "lintian passed: $deb"
