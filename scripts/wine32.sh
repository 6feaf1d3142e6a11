# How 32-bit Wine starts on this machine. Sourced by deps.sh, not run.
#
# A kernel with 32-bit support starts wine32 itself. One without (built
# without it, or booted with ia32_emulation=off) hands 32-bit programs to
# qemu's user-mode emulator once binfmt_misc knows the i386 ELF header: slow
# (every process start costs tens of seconds under emulation) but the real
# 32-bit code. Wine under qemu needs the whole 32-bit address space reserved
# up front (QEMU_RESERVED_VA), which the 32-bit tree's Wine command sets.

zede_wine32_loader=/usr/lib/wine/wine
zede_qemu_i386=/usr/bin/qemu-i386
zede_binfmt_dir=/proc/sys/fs/binfmt_misc

# The i386 ELF header (static or dynamic executable) and its mask.
zede_binfmt_i386_magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
zede_binfmt_i386_mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

# True when binfmt_misc hands i386 programs to qemu; it is asked before the
# kernel's own ELF loader, so then qemu runs them even where the kernel could.
zede_i386_through_qemu() {
  [ -f "$zede_binfmt_dir/qemu-i386" ] && grep -qx enabled "$zede_binfmt_dir/qemu-i386"
}

# True when 32-bit Wine starts, natively or through qemu.
zede_runs_i386() {
  [ -x "$zede_wine32_loader" ] &&
    QEMU_RESERVED_VA=0xffff0000 "$zede_wine32_loader" --version >/dev/null 2>&1
}

# zede_register_qemu_i386 <interpreter>: the binfmt_misc entry, in the
# binfmt_misc mounted at $zede_binfmt_dir; mounts it first when it is not.
zede_register_qemu_i386() {
  local interpreter=$1
  if [ ! -e "$zede_binfmt_dir/register" ]; then
    mount -t binfmt_misc binfmt_misc "$zede_binfmt_dir" || return 1
  fi
  [ -e "$zede_binfmt_dir/qemu-i386" ] && return 0
  printf '%b' ":qemu-i386:M::$zede_binfmt_i386_magic:$zede_binfmt_i386_mask:$interpreter:" \
    > "$zede_binfmt_dir/register"
}

# As root, on a machine whose kernel starts no 32-bit programs: registers
# qemu-i386 for the whole machine, once. Needs qemu-user installed.
zede_setup_qemu_i386() {
  zede_runs_i386 && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "wine32: this kernel starts no 32-bit programs, and registering qemu-i386" \
      "with binfmt_misc needs root" >&2
    return 1
  fi
  echo "wine32: this kernel starts no 32-bit programs; handing them to qemu-i386"
  zede_register_qemu_i386 "$zede_qemu_i386" || return 1
  zede_runs_i386
}

# zede_with_private_qemu_i386 <command>...: runs the command in user and mount
# namespaces of its own whose binfmt_misc (Linux 6.7 and later give each user
# namespace its own) hands i386 programs to qemu. The rest of the machine
# keeps starting them as before. This runs the qemu path on a machine that
# does not need it, and needs no root on one that does.
zede_with_private_qemu_i386() {
  unshare --user --map-root-user --mount --propagation private \
    bash -c "$(declare -f zede_register_qemu_i386)
      zede_binfmt_dir=$zede_binfmt_dir
      zede_binfmt_i386_magic='$zede_binfmt_i386_magic'
      zede_binfmt_i386_mask='$zede_binfmt_i386_mask'
      mount -t binfmt_misc binfmt_misc \"\$zede_binfmt_dir\" &&
        zede_register_qemu_i386 $zede_qemu_i386 || {
          echo 'wine32: no binfmt_misc of our own here (it needs Linux 6.7 or later)' >&2
          exit 125; }
      exec \"\$@\"" bash "$@"
}
