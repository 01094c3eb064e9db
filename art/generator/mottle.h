// Reproducible randomness for the mottled grounds.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace artgen {

// The standard distributions differ between libraries; only the engine's output is fixed, so the
// mapping to reals is done here.
class Random {
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    double unit() { return static_cast<double>(engine_()) / 4294967296.0; }  // [0, 1)

  private:
    std::mt19937 engine_;
};

// Smooth value noise in [0, 1] over a picture, several octaves summed; every call of the
// constructor draws fresh values, so two fields from one Random differ.
class Mottle {
  public:
    Mottle(Random& random, int width, int height, double cellSize, int octaves = 3);
    double at(int x, int y) const { return values_[static_cast<std::size_t>(y) * width_ + x]; }

  private:
    int width_;
    std::vector<double> values_;
};

}  // namespace artgen
