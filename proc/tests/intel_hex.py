"""Reads the Intel Hex files that the oracles write."""


def intel_hex_bytes(text):
    """The bytes of an Intel Hex file from address 0, gaps filled with 0."""
    data, base = {}, 0
    for line in text.split():
        record = bytes.fromhex(line[1:])
        count, address, kind = record[0], record[1] << 8 | record[2], record[3]
        if kind == 0:
            for i in range(count):
                data[base + address + i] = record[4 + i]
        elif kind == 4:
            base = (record[4] << 8 | record[5]) << 16
    return bytes(data.get(i, 0) for i in range(max(data) + 1)) if data else b""
