# Shared by run.sh and test.sh: where the trees live and how they are built.
# Sourced, not run.

zede_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$zede_root/scripts/deps.sh"

# Build and test jobs: one per core, or ZEDE_JOBS on a machine shared with
# others.
zede_jobs=${ZEDE_JOBS:-$(nproc)}
if ! [[ $zede_jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "ZEDE_JOBS must be a number of jobs, not '$zede_jobs'" >&2
  exit 2
fi

# Where ccache is installed, checkouts of the same code in other folders
# (worktrees) share their compiled objects: paths are hashed relative to the
# checkout.
export CCACHE_BASEDIR=$zede_root CCACHE_NOHASHDIR=1

# zede_configure <tree> [cmake options...]
# Configures build/<tree> with Ninja. A tree that was configured with another
# generator cannot be reused, so it is started afresh.
zede_configure() {
  local tree=$1; shift
  local dir=$zede_root/build/$tree
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
    echo "== $tree: configured with another generator, starting afresh"
    rm -rf "$dir"
  fi
  echo "== $tree: configure"
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$zede_root" -B "$dir" -G Ninja --log-level=WARNING "${launcher[@]}" "$@"
}

# zede_build <tree>: adds its seconds to zede_build_seconds.
zede_build_seconds=0
zede_build() {
  local tree=$1 start=$SECONDS status
  echo "== $tree: build"
  cmake --build "$zede_root/build/$tree" --parallel "$zede_jobs"
  status=$?
  zede_build_seconds=$(( zede_build_seconds + SECONDS - start ))
  return "$status"
}

zede_configure_native() {
  zede_configure native "$@"
}

zede_configure_sanitize() {
  zede_configure sanitize -DZEDE_SANITIZE=ON -DZEDE_STAGE=OFF "$@"
}

# The Windows trees take what the build itself runs (the assembler and the
# converter that make the processor descriptions) from the native tools
# staged in out/linux/bin; the native tree is built first when they are
# missing.
zede_host_tools=$zede_root/out/linux/bin

zede_ensure_host_tools() {
  [ -x "$zede_host_tools/tarn" ] && [ -x "$zede_host_tools/wrenconv" ] && return 0
  echo "== native tools for the Windows trees"
  zede_configure_native && zede_build native
}

# The 32-bit deliverables; this tree stages out/wren.
zede_configure_windows() {
  zede_ensure_host_tools || return 1
  zede_configure windows -DCMAKE_TOOLCHAIN_FILE="$zede_root/cmake/mingw-i686.cmake" \
    -DZEDE_HOST_TOOLS="$zede_host_tools" "$@"
}

# The same programs as 64-bit Windows programs, staged in out/wren64: the
# tree whose tests run case by case under wine64.
zede_configure_windows64() {
  zede_ensure_host_tools || return 1
  # ZEDE_STAGE named: a tree configured when this one staged nothing keeps
  # that choice in its cache otherwise.
  zede_configure windows64 -DCMAKE_TOOLCHAIN_FILE="$zede_root/cmake/mingw-x86_64.cmake" \
    -DZEDE_HOST_TOOLS="$zede_host_tools" -DZEDE_STAGE=ON "$@"
}

# zede_stop_wine <tree>
# Waits for the Wine server of the tree's prefix to go away, so that nothing
# outlives the script holding its output open; kills it if a program hangs.
zede_stop_wine() {
  local prefix=$zede_root/build/$1/wineprefix
  [ -d "$prefix" ] || return 0
  if ! WINEPREFIX=$prefix timeout 30 wineserver -w 2>/dev/null; then
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  fi
}
