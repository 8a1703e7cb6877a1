#pragma once
// The committed art, embedded at build time and decoded on first use.

#include <cstddef>
#include <string>

#include "platform/PixelView.h"

namespace sim::art {

struct EmbeddedArt {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

// The decoded picture with that name. Throws std::runtime_error naming the picture
// when it is missing or cannot be decoded (a build fault, not a run-time input).
const platform::PixelView& picture(const std::string& name);

}  // namespace sim::art
