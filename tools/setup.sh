#!/usr/bin/env bash
# Installs what Quorvex needs on Debian 12, builds it, and runs the program ("run") or the tests ("test").
set -euo pipefail
mode=${1:-run}
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config bison flex
  libgtest-dev libgmock-dev libbenchmark-dev
  liblua5.1-0-dev lua-socket-dev lua-filesystem-dev lua-zlib-dev lua-copas lua-coxpcall
  libfltk1.3-dev libpng-dev zlib1g-dev libjpeg-dev libtinyxml-dev liblzo2-dev
  libopenal-dev libalut-dev libvorbis-dev libogg-dev
  libgl-dev libglu1-mesa-dev libegl-dev libglew-dev libegl-mesa0 libgl1-mesa-dri
  libx11-dev libxrandr-dev libxfixes-dev libxtst-dev libxkbcommon-dev xkb-data
  libbullet-dev
  xvfb xauth x11-utils fonts-dejavu-core
)

. tools/install_missing.sh
install_missing "${PACKAGES[@]}"

jobs=$(nproc)
XVFB_SCREEN="-screen 0 1280x1024x24"

case "$mode" in
  run)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVX_TESTS=OFF -DQVX_BENCH=OFF
    cmake --build build -j "$jobs"
    if [ -z "${DISPLAY:-}" ]; then
      echo "No display is set: running Quorvex under a virtual X server (Xvfb); stop it with Ctrl+C."
      export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
      exec xvfb-run -a -s "$XVFB_SCREEN" build/Quorvex/quorvex
    fi
    exec build/Quorvex/quorvex
    ;;
  test)
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DQVX_SANITIZE=ON
    cmake --build build-test -j "$jobs"
    cd build-test
    export QVX7_NONINTERACTIVE=1 ALSOFT_DRIVERS=null
    exec xvfb-run -a -s "$XVFB_SCREEN" ctest --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: tools/setup.sh run|test" >&2
    exit 2
    ;;
esac
