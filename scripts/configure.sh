#!/usr/bin/env bash
# Configures the build folder of this clone:  bash scripts/configure.sh <build folder> [cmake options]
# A clone that was copied or moved keeps a build folder whose CMake cache
# names the old place; CMake refuses it, so such a cache is removed and the
# folder configured afresh (the compiler cache keeps the rebuild short).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
mkdir -p "$1"
build=$(cd "$1" && pwd -P)
shift

cache="$build/CMakeCache.txt"
if [ -f "$cache" ]; then
  home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
  cachedir=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$cache")
  if [ "$home" != "$root" ] || [ "$cachedir" != "$build" ]; then
    echo "Der Build-Ordner $build stammt aus ${home:-einem anderen Ordner}; er wird neu eingerichtet."
    rm -rf "$cache" "$build/CMakeFiles"
  fi
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
