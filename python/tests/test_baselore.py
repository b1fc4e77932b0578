"""baselore against Python's own int() and str() on small and mid sizes, and
against gmpy2 on large ones."""

import random
import string
import sys
import threading

import gmpy2
import pytest

import baselore

sys.set_int_max_str_digits(0)

DIGITS = string.digits + string.ascii_lowercase
BASES = [2, 3, 7, 8, 10, 16, 31, 36]


def random_int(rng, bits):
    return rng.getrandbits(bits) * rng.choice([1, -1])


def python_digits(n, base):
    """n in base, from Python's own conversions (str, format) where it has one,
    else by repeated division (small n only)."""
    if base == 10:
        return str(n)
    if base in (2, 8, 16):
        return format(n, {2: "b", 8: "o", 16: "x"}[base])
    sign, n = ("-", -n) if n < 0 else ("", n)
    text = ""
    while True:
        n, digit = divmod(n, base)
        text = DIGITS[digit] + text
        if n == 0:
            return sign + text


@pytest.mark.parametrize("bits", [1, 63, 64, 65, 640, 4000, 30000])
@pytest.mark.parametrize("base", BASES)
def test_to_str_and_from_str_agree_with_python(bits, base):
    rng = random.Random(bits * 100 + base)
    for _ in range(3):
        n = random_int(rng, bits)
        if bits <= 4000 or base in (2, 8, 10, 16):
            assert baselore.to_str(n, base) == python_digits(n, base)
        text = baselore.to_str(n, base)
        assert int(text, base) == n
        assert baselore.from_str(text, base) == n
        assert baselore.from_str(text.upper(), base) == n


@pytest.mark.parametrize(
    "text, base, value",
    [("0", 10, 0), ("-0", 10, 0), ("+17", 10, 17), ("000123", 10, 123), ("-fF", 16, -255),
     ("Zz", 36, 1295), ("-1", 2, -1), ("18446744073709551616", 10, 2**64)],
)
def test_from_str_reads_signs_case_and_leading_zeros_as_int_does(text, base, value):
    assert baselore.from_str(text, base) == value == int(text, base)


def test_to_str_writes_zero_and_negatives_and_takes_any_index():
    assert baselore.to_str(0) == "0"
    assert baselore.to_str(-(2**64), 16) == "-10000000000000000"
    assert baselore.to_str(True) == "1"

    class Index:
        def __index__(self):
            return -35

    assert baselore.to_str(Index(), 36) == "-z"


def test_large_values_agree_with_gmpy2():
    rng = random.Random(7)
    for digits, base in [(100_000, 10), (300_000, 10), (100_000, 16), (100_000, 7)]:
        n = random_int(rng, int(digits * 3.33))
        expected = gmpy2.mpz(n).digits(base)
        assert baselore.to_str(n, base) == expected
        assert baselore.from_str(expected, base) == n
        assert baselore.convert(expected, base, 10) == gmpy2.mpz(n).digits(10)


@pytest.mark.parametrize("from_base, to_base", [(10, 16), (16, 10), (2, 36), (36, 3)])
def test_convert_agrees_with_int_and_python_digits(from_base, to_base):
    rng = random.Random(from_base * 37 + to_base)
    n = random_int(rng, 3000)
    assert baselore.convert(python_digits(n, from_base), from_base, to_base) == python_digits(n, to_base)


@pytest.mark.parametrize(
    "text, base, message",
    [("12x3", 10, "'x' at offset 2 is not a digit of base 10"),
     ("-102", 2, "'2' at offset 3 is not a digit of base 2"),
     (" 1", 10, "' ' at offset 0 is not a digit of base 10"),
     ("1_000", 10, "'_' at offset 1 is not a digit of base 10"),
     ("12é3", 10, "'é' at offset 2 is not a digit of base 10"),
     ("1x2é3", 10, "'x' at offset 1 is not a digit of base 10"),
     ("-é", 16, "'é' at offset 1 is not a digit of base 16"),
     ("1\ud800", 10, "'\ud800' at offset 1 is not a digit of base 10"),
     ("", 10, "the text is empty"),
     ("+", 10, "the text has a sign but no digits"),
     ("1", 37, "base 37 is outside 2 .. 36")],
)
def test_bad_text_raises_value_error_naming_the_offset(text, base, message):
    with pytest.raises(ValueError, match="^baselore: " + message.replace(".", r"\.") + "$"):
        baselore.from_str(text, base)
    with pytest.raises(ValueError, match=r"\.\.|offset|empty|sign"):
        baselore.convert(text, base, 10)


def test_bad_arguments_raise():
    with pytest.raises(ValueError, match="base 1 is outside"):
        baselore.to_str(5, 1)
    with pytest.raises(ValueError, match="base 0 is outside"):
        baselore.convert("5", 10, 0)
    with pytest.raises(TypeError):
        baselore.to_str(1.5)
    with pytest.raises(TypeError):
        baselore.to_str("12")
    with pytest.raises(TypeError):
        baselore.from_str(b"12")
    # Beyond a C int the arguments' conversion refuses it, as the docstrings say.
    with pytest.raises(TypeError):
        baselore.to_str(5, 2**64)
    with pytest.raises(TypeError):
        baselore.set_threads(2**64)
    with pytest.raises(ValueError, match="thread count of 0 is outside"):
        baselore.set_threads(0)
    with pytest.raises(ValueError, match="thread count of 257 is outside"):
        baselore.set_threads(baselore.MAX_THREADS + 1)


def test_threads_python_threads_and_worker_threads_give_the_same_digits():
    rng = random.Random(3)
    values = [random_int(rng, 300_000) for _ in range(4)]
    expected = [gmpy2.mpz(n).digits(10) for n in values]
    baselore.set_threads(min(4, baselore.available_cores()))
    try:
        assert baselore.threads() == min(4, baselore.available_cores())
        results = [None] * len(values)

        def work(i):
            results[i] = baselore.to_str(values[i])

        callers = [threading.Thread(target=work, args=(i,)) for i in range(len(values))]
        for caller in callers:
            caller.start()
        for caller in callers:
            caller.join()
        assert results == expected
    finally:
        baselore.set_threads(1)
    assert baselore.threads() == 1


def test_module_metadata():
    assert baselore.__version__.count(".") == 2
    assert (baselore.MIN_BASE, baselore.MAX_BASE) == (2, 36)
    assert baselore.to_str.__doc__ and baselore.from_str.__doc__
