#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and only those
# that are missing, so that a run on a prepared machine says nothing here.
# Run it, or source it and call zede_install_deps.

zede_deps_packages=(
  cmake ninja-build g++ googletest
  clang libclang-rt-14-dev                         # libFuzzer and its runtime
  g++-mingw-w64-i686-posix mingw-w64-tools         # the 32-bit Windows deliverables
  g++-mingw-w64-x86-64-posix                       # their 64-bit twins
  wine wine32:i386 wine64 xvfb xauth               # running both on Linux
  python3 binutils-m68hc1x gputils sdcc cc65       # oracles of the processor descriptions
  64tass acme pasmo z80asm as31                    # the other assemblers of the firmware test
  sdcc-ucsim gpsim                                 # s51, sz80 and gpsim: oracles of the simulator cores
  srecord                                          # srec_cat, the oracle of the converter tests
  gcc-avr binutils-avr avr-libc                    # avr-objcopy, the oracle of Intel Hex above 64 KiB
  time                                             # peak memory in the benchmarks
  fonts-liberation                                 # stand-ins for Courier New and Arial under Wine
  imagemagick x11-utils                            # screenshots of windows under Xvfb
  cups printer-driver-cups-pdf poppler-utils       # a PDF printer for the print tests, read back
  libcups2:i386                                    # the spooler of 32-bit Wine talks to CUPS with it
  fp-utils cmark-gfm                               # chmcmd and Markdown to HTML: the editor's help file
  man-db dpkg-dev                                  # the package test: dpkg-shlibdeps for the package, man -l
)

# Only the benchmarks need these: callgrind's instruction counts.
zede_bench_packages=(
  valgrind
)

source "$(dirname "${BASH_SOURCE[0]}")/wine32.sh"

# zede_missing_packages <package>...
zede_missing_packages() {
  local p
  for p in "$@"; do
    # dpkg-query also knows packages that were removed but not purged.
    if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -qx 'install ok installed'; then
      echo "$p"
    fi
  done
}

# zede_install_packages <package>...: installs those of them that are missing.
zede_install_packages() {
  local missing
  mapfile -t missing < <(zede_missing_packages "$@")
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi

  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      as_root=(sudo)
    else
      echo "deps: missing packages (${missing[*]}) and neither root nor sudo to install them" >&2
      return 1
    fi
  fi

  echo "deps: installing ${missing[*]}"
  # wine32 is an i386 package; the architecture has to be known to apt first.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386 || return 1
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
  # Recommends stay on: wine's graphics and font libraries are among them.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq -o Dpkg::Use-Pty=0 "${missing[@]}" >/dev/null || return 1

  mapfile -t missing < <(zede_missing_packages "$@")
  if [ ${#missing[@]} -ne 0 ]; then
    echo "deps: still missing after install: ${missing[*]}" >&2
    return 1
  fi
}

zede_install_deps() {
  zede_install_packages "${zede_deps_packages[@]}" || return 1
  # A kernel that starts no 32-bit programs leaves wine32 to qemu.
  if ! zede_runs_i386; then
    zede_install_packages qemu-user || return 1
    # Without root the windows32 stage still tries a binfmt_misc of its own.
    zede_setup_qemu_i386 || true
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  zede_install_deps
fi
