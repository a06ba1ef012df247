// Reads a fuzz input front to back as the arguments of a sequence of
// operations. Running out of bytes yields zeros, so every input is a
// complete program; the seed files stay readable byte by byte.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return offset_ >= size_; }

  std::uint8_t Byte() { return offset_ < size_ ? data_[offset_++] : 0; }

  std::uint32_t Word() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{Byte()} << (8 * i);
    return value;
  }

  // A value in lo..hi, both included (hi - lo below 2^32).
  std::int64_t InRange(std::int64_t lo, std::int64_t hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    const std::uint64_t raw = span <= 256 ? Byte() : Word();
    return lo + static_cast<std::int64_t>(raw % span);
  }

  // An int whose first byte picks where it comes from: near the field, the
  // range an 8-character dialog edit can hold, the whole int range, or one
  // of the values where arithmetic tends to break.
  int Coordinate() {
    static constexpr int kEdgeValues[] = {0,
                                          1,
                                          -1,
                                          30,
                                          -30,
                                          31,
                                          -31,
                                          200,
                                          9999999,
                                          -9999999,
                                          99999999,
                                          5368709,
                                          -5368710,
                                          46341,
                                          1073741824,
                                          -1073741824,
                                          2147483547,
                                          2147483647,
                                          -2147483647 - 1};
    switch (Byte() % 4) {
      case 0:
        return static_cast<std::int8_t>(Byte());
      case 1:
        return static_cast<int>(InRange(-9999999, 99999999));
      case 2:
        return static_cast<int>(Word());
      default:
        return kEdgeValues[Byte() % std::size(kEdgeValues)];
    }
  }

  // A float vertex coordinate: near the field (quarter cells), any bit
  // pattern (NaN and infinities included), or a value at a rounding edge.
  float Vertex() {
    static constexpr float kEdgeValues[] = {0.0f,
                                            -0.0f,
                                            0.5f,
                                            -0.5f,
                                            std::numeric_limits<float>::quiet_NaN(),
                                            std::numeric_limits<float>::infinity(),
                                            -std::numeric_limits<float>::infinity(),
                                            std::numeric_limits<float>::max(),
                                            -std::numeric_limits<float>::max(),
                                            std::numeric_limits<float>::denorm_min(),
                                            2147483648.0f,
                                            -2147483648.0f,
                                            2147483520.0f,
                                            16777216.0f,
                                            1e9f,
                                            -1e9f};
    switch (Byte() % 4) {
      case 0:
      case 1:
        return static_cast<float>(static_cast<std::int8_t>(Byte())) / 4.0f;
      case 2: {
        const std::uint32_t bits = Word();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
      }
      default:
        return kEdgeValues[Byte() % std::size(kEdgeValues)];
    }
  }

  // A colour as the program stores them: 24 bits, top byte 0.
  std::uint32_t Color() { return Word() & 0xFFFFFFu; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};
