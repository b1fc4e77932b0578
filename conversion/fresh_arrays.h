// The long vectors and texts ConvertFast sizes afresh and then fills on one
// thread (a zero fill before the pieces write): on several threads their
// pages are faulted in side by side first (bigint/limbs/page_advice.h), so
// that the serial pass finds them present. On one thread nothing changes.
#pragma once

#include <cstddef>

#include "bigint/limbs/page_advice.h"
#include "conversion/conversion_threads.h"

namespace conversion {

// An empty std::vector or std::string resized to count value-initialised
// elements.
template <typename Container>
void ResizeFresh(Container& container, std::size_t count) {
    if (ConversionThreads() > 1) {
        container.reserve(count);
        bigint::FaultInSideBySide(container.data(), container.capacity() * sizeof(*container.data()));
    }
    container.resize(count);
}

}  // namespace conversion
