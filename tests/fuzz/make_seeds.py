#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (tests/fuzz/corpus/<target>/).

Each seed is spelled in the input format its target reads (the comments at
the top of arithmetic_fuzzer.cpp, readers_fuzzer.cpp and library_fuzzer.cpp), one file per case.
Run it again after changing a format; libFuzzer grows the corpus from here
under build/fuzz/corpus/, outside the repository.
"""
import pathlib
import random
import struct

HERE = pathlib.Path(__file__).resolve().parent

# The settings byte: bits 0-3 the radix (0 picks 100000; 11 .. 15 pick 10,
# 100, 1000, 10000, 1000000), bit 4 set turns the lane passes off.
RADIX_100000, RADIX_10, RADIX_1000000 = 0, 11, 15
LANES_OFF = 0x10

# Indices into Int64Landmarks (arithmetic_fuzzer.cpp).
LANDMARK = {"-2": 4, "100000": 14, "2^31": 23, "max": 32, "min": 34}


def operand(segments, offset=0, negative=False):
    """An operand: header byte (sign, segment count, offset), then segments."""
    header = (1 if negative else 0) | (len(segments) - 1) << 1 | (offset + 3) << 3
    return bytes([header]) + b"".join(segments)


def literal(digits):
    """Up to 32 decimal digits taken from the input, one byte each (0 .. 9)."""
    assert 1 <= len(digits) <= 32
    return bytes([(len(digits) - 1) << 2]) + bytes(int(digit) for digit in digits)


def run(kind, length):
    """A run of nines (1), zeros (2) or pseudo-random digits (3)."""
    if length <= 64:
        return bytes([kind, length - 1])
    return bytes([kind | 0x80]) + struct.pack("<H", length - 1)


def landmark(name):
    return bytes([0, LANDMARK[name]])


def raw_int64(value):
    return bytes([3]) + struct.pack("<q", value)


def arithmetic_seeds():
    nines = 1
    zeros = 2
    scattered = 3
    yield "runs-of-nines-and-int64-min", bytes([RADIX_100000]) + operand(
        [run(nines, 1500), run(nines, 1500)]) + operand([run(nines, 700)], negative=True) + landmark("min")
    yield "radix-power-plus-one-over-radix-power-minus-one", bytes([RADIX_100000]) + operand(
        [literal("1"), run(zeros, 1000)], offset=1) + operand([literal("1"), run(zeros, 500)], offset=-1,
                                                              negative=True) + landmark("100000")
    yield "scattered-digits-with-zero-runs", bytes([RADIX_100000]) + operand(
        [run(scattered, 900), run(zeros, 40), run(scattered, 900)]) + operand(
        [run(scattered, 300), run(zeros, 64), literal("99999")], negative=True) + raw_int64(-7654321987654321)
    yield "int64-boundaries", bytes([RADIX_100000]) + operand([literal("9223372036854775808")], negative=True) + \
        operand([literal("9223372036854775807")]) + landmark("max")
    yield "zero-and-a-short-value", bytes([RADIX_100000]) + operand([literal("0")]) + operand(
        [literal("99999")], offset=1) + landmark("2^31")
    yield "radix-ten", bytes([RADIX_10]) + operand([run(nines, 300)]) + operand(
        [literal("1"), run(zeros, 200)]) + landmark("-2")
    yield "scalar-passes-on-long-operands", bytes([RADIX_100000 | LANES_OFF]) + operand(
        [run(scattered, 400), run(nines, 100)]) + operand([run(nines, 90)], negative=True) + landmark("100000")
    yield "radix-million", bytes([RADIX_1000000]) + operand([run(scattered, 1200)], negative=True) + operand(
        [run(nines, 600)], offset=2) + raw_int64(999999)


# Alphabet selectors (readers_fuzzer.cpp): 0 decimal, 1 binary, 2 hex,
# 3 every byte, 4 base 36; 5 a length (two bytes) and that many bytes.
DECIMAL, BINARY, HEX, ALL_BYTES, BASE36 = 0, 1, 2, 3, 4


def custom(alphabet):
    return bytes([5]) + struct.pack("<H", len(alphabet)) + alphabet


def readers_seeds():
    generator = random.Random(2024)

    def noise(count):
        return bytes(generator.randrange(256) for _ in range(count))

    # Text modes: 0 the bytes as they are, 1 every byte mapped to a digit,
    # 2 bytes below 0xf0 mapped and the others kept as strays.
    lanes_on = bytes([0])
    yield "lenient-decimal-to-bytes", lanes_on + bytes([DECIMAL, ALL_BYTES, 0]) + b"-12,345 678.9e+3 0042"
    yield "repeated-alphabet-bytes", lanes_on + custom(b"abca") + custom(b"xyzx") + bytes([1]) + noise(300)
    yield "bytes-to-decimal", lanes_on + bytes([ALL_BYTES, DECIMAL, 0]) + noise(250)
    yield "binary-with-strays-to-base-36", lanes_on + bytes([BINARY, BASE36, 2]) + noise(2000)
    yield "short-alphabets", lanes_on + custom(b"") + custom(b"7") + bytes([0]) + b"123"
    yield "every-byte-twice-out", lanes_on + bytes([HEX]) + custom(bytes(range(128)) * 2) + bytes([2]) + noise(500)
    yield "decimal-digits-to-hex", lanes_on + bytes([DECIMAL, HEX, 1]) + noise(600)
    yield "scalar-passes-decimal-to-binary", bytes([LANES_OFF, DECIMAL, BINARY, 1]) + noise(600)
    # The byte after a full text (616 decimal digits) picks leaves of 2
    # chunks and 2 words for ConvertFast.
    yield "decimal-to-base-36-tiny-leaves", lanes_on + bytes([DECIMAL, BASE36, 1]) + noise(616) + bytes([0x09])


def library_seeds():
    """library_fuzzer.cpp: a mode byte (even: bases, odd: alphabets), then
    two base selectors (0 .. 39) or two alphabets (a 2-byte length, then its
    bytes), a text mode (odd maps the text onto signs and digits), the text."""
    generator = random.Random(2026)

    def noise(count):
        return bytes(generator.randrange(256) for _ in range(count))

    def alphabet(data):
        return struct.pack("<H", len(data)) + data

    yield "hex-to-decimal-mapped", bytes([0, 16, 10, 1]) + noise(1500)
    yield "decimal-to-base-36-signed", bytes([0, 10, 36, 0]) + b"-000123456789012345678901234567890"
    yield "base-out-of-range", bytes([0, 37, 10, 0]) + b"12"
    yield "bad-digit-and-case", bytes([0, 36, 2, 0]) + b"+zZ9y_1"
    yield "sign-only", bytes([0, 8, 16, 0]) + b"-"
    yield "all-bytes-to-binary", bytes([1]) + alphabet(bytes(range(256))) + alphabet(b"01") + bytes([0]) + noise(300)
    yield "repeated-alphabet", bytes([1]) + alphabet(b"abca") + alphabet(b"xy") + bytes([1]) + noise(50)
    yield "strays-in-text", bytes([1]) + alphabet(b"9876543210") + alphabet(bytes(range(40, 140))) + bytes([0]) + b"98x7"


def write(target, seeds):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for name, data in seeds:
        (folder / name).write_bytes(data)


write("arithmetic", arithmetic_seeds())
write("readers", readers_seeds())
write("library", library_seeds())
