/*
 * Finds a picture by name in the embedded table, decodes its PNG once and answers later requests
 * from a cache guarded by a mutex.
 */
#include "sim/render/ArtStore.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/Png.h"

namespace sim::art {

extern const EmbeddedArt kEmbeddedArt[];
extern const std::size_t kEmbeddedArtCount;

const platform::PixelView& picture(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, platform::PixelView> cache;
  std::lock_guard<std::mutex> lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  for (std::size_t i = 0; i < kEmbeddedArtCount; ++i) {
    if (name != kEmbeddedArt[i].name) continue;
    platform::PixelView view;
    std::string error;
    if (!platform::readPngMemory(kEmbeddedArt[i].data, kEmbeddedArt[i].size, view, &error))
      throw std::runtime_error("art picture " + name + " cannot be decoded: " + error);
    // Map nodes stay in place and nothing is erased, so the reference stays valid after the lock
    // is released. A failed decode throws before this and is not cached.
    return cache.emplace(name, std::move(view)).first->second;
  }
  throw std::runtime_error("art picture " + name + " is missing");
}

}  // namespace sim::art
