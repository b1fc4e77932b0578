"""Conversion of very long integers between bases 2 to 36.

to_str and from_str go between Python's int and text in
time O(M(n) log n), where CPython's str() and int() take quadratic time;
convert goes from text to text. Conversions release the GIL, run one at a
time, and each uses up to threads() threads (set_threads changes it).
"""

from baselore._baselore import (
    MAX_BASE,
    MAX_THREADS,
    MIN_BASE,
    __version__,
    available_cores,
    convert,
    from_str,
    set_threads,
    threads,
    to_str,
)

__all__ = [
    "MAX_BASE",
    "MAX_THREADS",
    "MIN_BASE",
    "__version__",
    "available_cores",
    "convert",
    "from_str",
    "set_threads",
    "threads",
    "to_str",
]
