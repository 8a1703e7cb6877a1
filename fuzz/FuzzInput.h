#pragma once
// Takes numbers and texts from the front of a fuzz input, one after another; an
// exhausted input gives zeros and empty texts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t byte() { return offset_ < size_ ? data_[offset_++] : 0; }
  std::uint16_t word() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
  std::uint32_t dword() { return word() | (static_cast<std::uint32_t>(word()) << 16); }
  // A number in [low, high].
  int inRange(int low, int high) {
    const std::uint32_t span = static_cast<std::uint32_t>(high - low) + 1;
    return low + static_cast<int>(dword() % span);
  }
  bool flag() { return byte() & 1; }
  // A text up to the next NUL byte (or the end), without the NUL.
  std::string text() {
    std::string t;
    while (offset_ < size_ && data_[offset_] != 0) t.push_back(static_cast<char>(data_[offset_++]));
    if (offset_ < size_) ++offset_;
    return t;
  }
  // Everything not taken yet.
  std::string_view rest() {
    const std::string_view r(reinterpret_cast<const char*>(data_) + offset_, size_ - offset_);
    offset_ = size_;
    return r;
  }
  bool done() const { return offset_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

// Ends the program with a message when a property of the code under test fails, so
// that the fuzzer records the input as a crash.
[[noreturn]] void fail(const char* what);
inline void check(bool condition, const char* what) {
  if (!condition) fail(what);
}

}  // namespace fuzz
