// The long vectors and texts ConvertFast sizes afresh and then fills on one
// thread (a zero fill before the pieces write): on several threads their
// pages are faulted in side by side first (bigint/limbs/page_advice.h), so
// that the serial pass finds them present. On one thread nothing changes.
//
// On several threads these arrays, and the buffers a conversion's levels are
// joined in, also ask for huge pages: the workers then fault them in 2 MiB
// at a time, and the calling thread gives them back about ten times faster
// (a 41 MB vector of small pages took it 4 ms to unmap, serially, while the
// workers waited). Decimal to hex at 10^8 digits on eight threads: 290-310
// ms against 340-360 ms.
#pragma once

#include <cstddef>
#include <memory>

#include "bigint/limbs/page_advice.h"
#include "conversion/conversion_threads.h"

namespace conversion {

// Huge pages for count elements at data, on several threads only.
template <typename Element>
void AdviseHugePagesOnThreads(Element* data, std::size_t count) {
    if (ConversionThreads() > 1) bigint::AdviseHugePages(data, count * sizeof(Element));
}

// An empty std::vector or std::string resized to count value-initialised
// elements.
template <typename Container>
void ResizeFresh(Container& container, std::size_t count) {
    if (ConversionThreads() > 1) {
        container.reserve(count);
        AdviseHugePagesOnThreads(container.data(), container.capacity());
        bigint::FaultInSideBySide(container.data(), container.capacity() * sizeof(*container.data()));
    }
    container.resize(count);
}

// count elements left uninitialised, for the pieces to write side by side.
template <typename Element>
std::unique_ptr<Element[]> FreshElements(std::size_t count) {
    auto elements = std::make_unique_for_overwrite<Element[]>(count);
    AdviseHugePagesOnThreads(elements.get(), count);
    return elements;
}

}  // namespace conversion
