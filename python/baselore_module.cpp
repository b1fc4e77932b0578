// baselore._baselore: Python's int to text and back through the library's
// binary entry points. An int crosses as its little-endian magnitude bytes
// (CPython's own linear conversion, never its quadratic decimal str), and
// the GIL is released while the library converts. The library's
// std::invalid_argument arrives as ValueError, std::bad_alloc as
// MemoryError (pybind11's translations).
#include <pybind11/pybind11.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "baselore/baselore.h"

namespace py = pybind11;

namespace {

// The magnitude of an int as little-endian bytes, trimmed, and its sign.
struct IntBytes {
    std::vector<std::uint8_t> magnitude;
    bool negative = false;
};

py::object Steal(PyObject* object) {
    if (!object) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(object);
}

IntBytes BytesOf(const py::handle& n) {
    const py::object value = Steal(PyNumber_Index(n.ptr()));
    IntBytes result;
    result.negative = _PyLong_Sign(value.ptr()) < 0;
    const py::object magnitude = result.negative ? Steal(PyNumber_Negative(value.ptr())) : value;
    const std::size_t bits = _PyLong_NumBits(magnitude.ptr());
    if (bits == static_cast<std::size_t>(-1) && PyErr_Occurred()) throw py::error_already_set();
    result.magnitude.resize((bits + 7) / 8);
    if (!result.magnitude.empty() &&
        _PyLong_AsByteArray(reinterpret_cast<PyLongObject*>(magnitude.ptr()), result.magnitude.data(),
                            result.magnitude.size(), /*little_endian=*/1, /*is_signed=*/0) < 0)
        throw py::error_already_set();
    return result;
}

py::object IntOf(const baselore::SignedBytes& value) {
    py::object magnitude = Steal(_PyLong_FromByteArray(value.magnitude.data(), value.magnitude.size(),
                                                       /*little_endian=*/1, /*is_signed=*/0));
    return value.negative ? Steal(PyNumber_Negative(magnitude.ptr())) : magnitude;
}

// The library writes ASCII only; the str is made in one copy.
py::str StrOf(const std::string& text) {
    py::object str = Steal(PyUnicode_New(static_cast<Py_ssize_t>(text.size()), 127));
    std::memcpy(PyUnicode_DATA(str.ptr()), text.data(), text.size());
    return py::reinterpret_borrow<py::str>(str);
}

// The bytes of an ASCII str, valid while the str lives. A str with other
// characters is refused at the first character that is not a digit, with
// its offset in characters: the ASCII part before it is checked by the
// library (with a digit standing in for the rest), and if that passes the
// character itself is the culprit.
std::string_view AsciiText(const py::str& text, int base) {
    PyObject* object = text.ptr();
    if (PyUnicode_READY(object) < 0) throw py::error_already_set();
    if (PyUnicode_IS_ASCII(object))
        return {static_cast<const char*>(PyUnicode_DATA(object)),
                static_cast<std::size_t>(PyUnicode_GET_LENGTH(object))};
    Py_ssize_t first = 0;
    while (PyUnicode_READ_CHAR(object, first) < 128) ++first;
    std::string prefix = text[py::slice(0, first, 1)].cast<std::string>();
    (void)baselore::Convert(prefix + "0", base, base);
    // Formatted by Python, since a lone surrogate has no UTF-8 for a C++ string.
    const py::object message = Steal(PyUnicode_FromFormat("baselore: '%c' at offset %zd is not a digit of base %d",
                                                          static_cast<int>(PyUnicode_READ_CHAR(object, first)),
                                                          first, base));
    PyErr_SetObject(PyExc_ValueError, message.ptr());
    throw py::error_already_set();
}

py::str ToStr(const py::handle& n, int base) {
    const IntBytes value = BytesOf(n);
    std::string text;
    {
        const py::gil_scoped_release released;
        text = baselore::BytesToDigits(value.magnitude, base, value.negative);
    }
    return StrOf(text);
}

py::object FromStr(const py::str& s, int base) {
    const std::string_view text = AsciiText(s, base);
    baselore::SignedBytes value;
    {
        const py::gil_scoped_release released;
        value = baselore::DigitsToBytes(text, base);
    }
    return IntOf(value);
}

py::str Convert(const py::str& text, int fromBase, int toBase) {
    const std::string_view digits = AsciiText(text, fromBase);
    std::string result;
    {
        const py::gil_scoped_release released;
        result = baselore::Convert(digits, fromBase, toBase);
    }
    return StrOf(result);
}

void SetThreads(int count) {
    const py::gil_scoped_release released;
    baselore::SetThreads(count);
}

}  // namespace

PYBIND11_MODULE(_baselore, module) {
    module.doc() = "Conversion of very long integers between bases 2 to 36 (the baselore library).";
    module.attr("__version__") = baselore::Version();
    module.attr("MIN_BASE") = baselore::MinBase;
    module.attr("MAX_BASE") = baselore::MaxBase;
    module.attr("MAX_THREADS") = baselore::MaxThreads;
    module.def("to_str", &ToStr, py::arg("n"), py::arg("base") = 10,
               "n in base 2 to 36: digits 0-9 then lower-case a-z, \"-\" in front when negative.\n"
               "Raises ValueError for a base outside 2 .. 36, TypeError for n that is not an integer (and for\n"
               "a base beyond a C int, which the arguments' conversion refuses).");
    module.def("from_str", &FromStr, py::arg("s"), py::arg("base") = 10,
               "The int that s writes in base 2 to 36: an optional \"-\" or \"+\", then digits in either case\n"
               "(no whitespace, underscores or prefix). Raises ValueError naming the offset of the first\n"
               "character that is not a digit, for an empty s, and for a base outside 2 .. 36 (TypeError for\n"
               "one beyond a C int).");
    module.def("convert", &Convert, py::arg("text"), py::arg("from_base"), py::arg("to_base"),
               "text read in from_base, written in to_base: from_str then to_str without the int.");
    module.def("set_threads", &SetThreads, py::arg("n"),
               "Sets how many threads later conversions use, 1 to MAX_THREADS (ValueError otherwise;\n"
               "TypeError for a count beyond a C int).");
    module.def("threads", &baselore::Threads, "How many threads a conversion uses (1 until set).");
    module.def("available_cores", &baselore::AvailableCores, "The cores this process may run on.");
}
