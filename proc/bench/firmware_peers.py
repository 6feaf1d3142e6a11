"""How each assembler of the firmware benchmark is run: the command that
is timed (it only assembles, as tarn does), and how the bytes of one
module come out of it, through its linker or converter where it writes
no image itself."""

import pathlib
import re
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests"))
from intel_hex import intel_hex_bytes  # noqa: E402

FLAT_LINK = "SECTIONS { . = 0; .text : { *(.text) *(.text.*) } }\n"


def run(command, cwd):
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True, errors="replace")
    if done.returncode != 0:
        text = (done.stdout + done.stderr).strip().splitlines()
        raise RuntimeError("%s failed (exit %d): %s" % (command[0], done.returncode,
                                                       " / ".join(text[:3]) or "no message"))
    return done


def binary(name):
    def image(cwd):
        return (pathlib.Path(cwd) / name).read_bytes()
    return image


def linked_gas(cwd):
    cwd = pathlib.Path(cwd)
    (cwd / "flat.ld").write_text(FLAT_LINK)
    run(["m68hc11-ld", "-T", "flat.ld", "-e", "0", "-o", "fw.elf", "fw.o"], cwd)
    run(["m68hc11-objcopy", "-O", "binary", "fw.elf", "fw.bin"], cwd)
    return (cwd / "fw.bin").read_bytes()


def linked_sdas(linker):
    def image(cwd):
        cwd = pathlib.Path(cwd)
        (cwd / "fw.ihx").unlink(missing_ok=True)
        run([linker, "-i", "fw.ihx", "fw.rel"], cwd)
        return intel_hex_bytes((cwd / "fw.ihx").read_text())
    return image


def gpasm_absolute(cwd):
    run(["gpasm", "-q", "-p", "p16c84", "-o", "fw.hex", "fw.asm"], cwd)
    return intel_hex_bytes((pathlib.Path(cwd) / "fw.hex").read_text())


class Peer:
    def __init__(self, command, image, check=None):
        self.command = command  # the timed run
        self.image = image      # the bytes, once the check has run
        self.check = command if check is None else check

    def module_bytes(self, cwd):
        """The bytes of the module written in `cwd`, from address 0."""
        if self.check:
            run(self.check, cwd)
        return self.image(cwd)


PEERS = {
    "m68hc11-as": Peer(["m68hc11-as", "-o", "fw.o", "fw.s"], linked_gas),
    "64tass": Peer(["64tass", "-q", "--nostart", "-o", "fw.bin", "fw.s"], binary("fw.bin")),
    "acme": Peer(["acme", "-f", "plain", "-o", "fw.bin", "fw.a"], binary("fw.bin")),
    "pasmo": Peer(["pasmo", "fw.s", "fw.bin"], binary("fw.bin")),
    "z80asm": Peer(["z80asm", "-o", "fw.bin", "fw.s"], binary("fw.bin")),
    "sdasz80": Peer(["sdasz80", "-o", "fw.rel", "fw.s"], linked_sdas("sdldz80")),
    "sdas8051": Peer(["sdas8051", "-o", "fw.rel", "fw.s"], linked_sdas("sdld")),
    "as31": Peer(["as31", "-Fbin", "-Ofw.bin", "fw.s"], binary("fw.bin")),
    # The whole program is one relocatable section per module (an absolute
    # program may not use an address twice); a module alone is checked
    # absolute, from address 0.
    "gpasm": Peer(["gpasm", "-q", "-p", "p16c84", "-c", "-o", "fw.o", "fw.asm"], gpasm_absolute, check=[]),
}


def tarn_modules(muf_text):
    """The image of each module in a MUF file, in the order written: every
    module starts with a load at address 0."""
    units = int(re.search(r"AD(\d+),", muf_text).group(1)) // 8
    modules, address = [], 0
    for kind, field in re.findall(r"(ASP1,|LD)([0-9A-F]*)\.", muf_text):
        if kind == "ASP1,":
            address = int(field, 16) * units
            if address == 0:
                modules.append(bytearray())
            continue
        data = bytes.fromhex(field)
        image = modules[-1]
        if len(image) < address + len(data):
            image.extend(bytes(address + len(data) - len(image)))
        image[address:address + len(data)] = data
        address += len(data)
    return [bytes(m) for m in modules]
