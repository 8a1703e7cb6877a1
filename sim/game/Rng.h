#pragma once
// The stand-in table's own pseudo-random generator (splitmix64). Every random
// choice of the game draws from an explicitly seeded instance, so the same seed
// and the same inputs always give the same game and the same pictures.

#include <cstdint>

namespace sim {

class Rng {
 public:
  explicit Rng(std::uint64_t seed = 1) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n); 0 when n <= 0.
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // Uniform in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  // True with probability p (p <= 0 never, p >= 1 always).
  bool chance(double p) { return p > 0 && (p >= 1 || unit() < p); }

 private:
  std::uint64_t state_;
};

// A seed for a sub-stream, mixed from a base seed and a label, so that separate
// uses of randomness (deal order, pop-ups, noise) do not disturb each other.
inline std::uint64_t mixSeed(std::uint64_t base, std::uint64_t label) {
  Rng r(base ^ (label * 0xD1B54A32D192ED03ull));
  return r.next();
}

}  // namespace sim
