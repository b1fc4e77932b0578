// The fuzz input read as a stream of small decisions: each call takes the
// next bytes, and an exhausted input reads as zero bytes from then on, so
// every byte string is a valid input and short ones stay short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Two bytes, least significant first.
    uint16_t Word() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
    // Eight bytes, least significant first.
    uint64_t Bits64() {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 8) value |= uint64_t{Byte()} << shift;
        return value;
    }
    // The next count bytes (fewer when the input ends first).
    std::string_view Bytes(std::size_t count) {
        const char* first = reinterpret_cast<const char*>(data_) + at_;
        return {first, Take(count)};
    }

private:
    std::size_t Take(std::size_t count) {
        const std::size_t taken = count < size_ - at_ ? count : size_ - at_;
        at_ += taken;
        return taken;
    }

    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace fuzz
