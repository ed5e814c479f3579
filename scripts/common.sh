# Shared by scripts/run and scripts/test: install what is needed, then
# configure and build into build/.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR="$ROOT/build"
# The program's version, which only the top-level CMakeLists.txt writes; the
# main window's title carries it.
VERSION=$(sed -n 's/^project(Vendalo VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")

# What building and running the program need (scripts/run).
BUILD_PACKAGES=(
    cmake ninja-build g++ ccache
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools libqt6help6 libqt6sql6-sqlite
    qt6-documentation-tools qt6-svg-dev libqt6svg6
    qt6-charts-dev libqt6opengl6-dev
    fonts-liberation2 fonts-dejavu-core xdg-utils
)

# What the tests need besides (scripts/test): C-library locales, a virtual
# display and the tools that drive and read it, the reports read back,
# the package checked, the screen reader's bus, clang for the fuzzing.
TEST_PACKAGES=(
    locales
    xvfb xauth xdotool poppler-utils
    desktop-file-utils appstream dpkg-dev file
    at-spi2-core python3-pyatspi dbus-daemon
    clang-14 libclang-rt-14-dev
    cups printer-driver-cups-pdf weston qt6-wayland
)

# ensure_packages [PACKAGE...]: installs those of them that are missing
# (all the build's and the tests' packages when none are named).
ensure_packages() {
    local wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
    local missing=()
    local p
    for p in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# C-library locales the tests run under: printf and strtod follow these, and a
# test under German settings is how a decimal comma in the wrong place shows.
TEST_LOCALES=(de_DE.UTF-8 fr_FR.UTF-8 sv_SE.UTF-8 he_IL.UTF-8 ar_EG.UTF-8)

ensure_locales() {
    local missing=() l
    for l in "$@"; do
        locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8" || missing+=("$l")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Generating locales: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    for l in "${missing[@]}"; do
        if grep -q "^# *${l} UTF-8" /etc/locale.gen; then
            "${sudo[@]}" sed -i "s/^# *\(${l} UTF-8\)/\1/" /etc/locale.gen
        elif ! grep -q "^${l} UTF-8" /etc/locale.gen; then
            echo "${l} UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
        fi
    done
    "${sudo[@]}" locale-gen
}

configure_and_build() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja "$@"
    cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}
