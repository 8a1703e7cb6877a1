#include "res/Resources.h"

namespace resources {

// Filled by the build from the files in res/ (see embed.cmake).
extern const Resource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

const Resource* findResource(int number) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    if (kEmbeddedResources[i].number == number) return &kEmbeddedResources[i];
  }
  return nullptr;
}

}  // namespace resources
