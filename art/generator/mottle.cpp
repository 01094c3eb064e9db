/*
 * Sums several layers of random values, each smoothly interpolated from a coarse grid, into one
 * value per pixel. The constructor computes the whole field up front, so reading a pixel later is
 * a plain lookup. Each octave fills its grid and then draws two offsets from the shared Random, so
 * the order of these draws decides which field a seed gives.
 */
#include "mottle.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// The slope is zero at 0 and 1, so neighbouring cells join without a crease; 0.25 gives 0.15625.
double smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

class Lattice {
  public:
    Lattice(Random& random, int columns, int rows) : columns_(columns + 2), rows_(rows + 2) {
        values_.resize(static_cast<std::size_t>(columns_) * rows_);
        for (auto& value : values_)
            value = random.unit();
    }

    double sample(double u, double v) const {
        const int x = static_cast<int>(std::floor(u));
        const int y = static_cast<int>(std::floor(v));
        const double fx = smooth(u - x);
        const double fy = smooth(v - y);
        const double top = at(x, y) + (at(x + 1, y) - at(x, y)) * fx;
        const double bottom = at(x, y + 1) + (at(x + 1, y + 1) - at(x, y + 1)) * fx;
        return top + (bottom - top) * fy;
    }

  private:
    double at(int x, int y) const {
        x = std::clamp(x, 0, columns_ - 1);
        y = std::clamp(y, 0, rows_ - 1);
        return values_[static_cast<std::size_t>(y) * columns_ + x];
    }

    int columns_;
    int rows_;
    std::vector<double> values_;
};

}  // namespace

Mottle::Mottle(Random& random, int width, int height, double cellSize, int octaves)
    : width_(width), values_(static_cast<std::size_t>(width) * height, 0.0) {
    double weight = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        const int columns = static_cast<int>(std::ceil(width / cellSize)) + 1;
        const int rows = static_cast<int>(std::ceil(height / cellSize)) + 1;
        const Lattice lattice(random, columns, rows);
        // A random offset keeps the lattice points of the octaves from lining up.
        const double offsetX = random.unit();
        const double offsetY = random.unit();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                values_[static_cast<std::size_t>(y) * width + x] +=
                    weight * lattice.sample(x / cellSize + offsetX, y / cellSize + offsetY);
            }
        }
        total += weight;
        weight *= 0.5;
        cellSize = std::max(1.0, cellSize / 2.0);
    }
    // Dividing by the sum of the weights, 1 + 0.5 + 0.25 = 1.75 for three octaves, brings the
    // values back to the range of Random::unit.
    for (auto& value : values_)
        value /= total;
}

}  // namespace artgen
