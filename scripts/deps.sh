#!/usr/bin/env bash
# Installs the Debian packages that are missing, by need:
#   deps.sh        what building and running the program needs
#   deps.sh test   that, plus the test tools and the PostgreSQL server the tests start
#   deps.sh bench  that, plus the benchmark library
#   deps.sh tidy   what building needs, plus clang-tidy
#   deps.sh format only the formatter
#   deps.sh package what building needs, plus the packaging tools and what the package check runs
#   deps.sh ci     all that CI runs: tests, benchmarks, the formatter and the Ninja build tool
# Installing needs root or sudo.
set -euo pipefail
program=(cmake make g++ pkg-config qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libqt6sql6-psql libpq-dev libgl-dev
         libxlsxwriter-dev libsodium-dev libxml2-dev fonts-noto-cjk fonts-arphic-uming qt6-translations-l10n)
tests=(postgresql libgtest-dev libgmock-dev unzip poppler-utils)
bench=(libbenchmark-dev)
format=(clang-format)
tidy=(clang-tidy)
package=(dpkg-dev file desktop-file-utils xvfb xauth xdotool)
ci=(ninja-build)
packages=("${program[@]}")
case "${1:-}" in
  "") ;;
  test) packages+=("${tests[@]}") ;;
  bench) packages+=("${bench[@]}") ;;
  format) packages=("${format[@]}") ;;
  tidy) packages+=("${tidy[@]}") ;;
  package) packages+=("${package[@]}") ;;
  ci) packages+=("${tests[@]}" "${bench[@]}" "${format[@]}" "${package[@]}" "${ci[@]}") ;;
  *) echo "usage: $0 [test|bench|format|tidy|package|ci]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root or sudo" >&2; exit 1; }
    sudo_cmd="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi
