from typing import Final, SupportsIndex

__version__: Final[str]
MIN_BASE: Final[int]
MAX_BASE: Final[int]
MAX_THREADS: Final[int]

def to_str(n: SupportsIndex, base: int = 10) -> str:
    """n in base 2 to 36: digits 0-9 then lower-case a-z, "-" in front when negative."""

def from_str(s: str, base: int = 10) -> int:
    """The int that s writes in base 2 to 36: an optional "-" or "+", then digits in either case.
    Raises ValueError naming the offset of the first character that is not a digit."""

def convert(text: str, from_base: int, to_base: int) -> str:
    """text read in from_base, written in to_base, as from_str then to_str would, without the int."""

def set_threads(n: int) -> None:
    """Sets how many threads later conversions use, 1 to MAX_THREADS."""

def threads() -> int:
    """How many threads a conversion uses (1 until set)."""

def available_cores() -> int:
    """The cores this process may run on."""
