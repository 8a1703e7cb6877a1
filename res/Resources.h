#pragma once
// Resources embedded in the executable at build time, looked up by number.
// Every file res/<number>.<ext> becomes the resource <number>.

#include <cstddef>

namespace resources {

struct Resource {
  int number;
  const unsigned char* data;
  std::size_t size;
};

// The resource with that number, or nullptr when there is no such resource.
const Resource* findResource(int number);

}  // namespace resources
