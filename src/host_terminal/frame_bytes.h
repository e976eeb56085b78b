// The bytes of one frame as the painter writes them, a few for each cell:
// a growing buffer whose room is kept from frame to frame, and which checks
// only its end at each byte (a std::string does more at every append).
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace ruk::term {

class FrameBytes {
  public:
    void clear() { size_ = 0; }

    FrameBytes& operator+=(char c) {
        if (size_ == bytes_.size()) grow();
        bytes_[size_++] = c;
        return *this;
    }
    FrameBytes& operator+=(std::string_view text) {
        for (char c : text) *this += c;
        return *this;
    }
    // The first `length` of four bytes (a cell's text), copied as four.
    void append_four(const char* four, std::size_t length) {
        if (bytes_.size() - size_ < 4) grow();
        std::memcpy(bytes_.data() + size_, four, 4);
        size_ += length;
    }
    // A number in decimal, without leading zeros.
    void append_number(int n) {
        if (n < 0) {
            *this += '-';
            n = -n;
        }
        char digits[12];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0);
        while (count > 0) *this += digits[--count];
    }

    std::string_view view() const { return {bytes_.data(), size_}; }

  private:
    void grow() { bytes_.resize(bytes_.empty() ? 4096 : 2 * bytes_.size()); }

    std::vector<char> bytes_;
    std::size_t size_ = 0;
};

}  // namespace ruk::term
