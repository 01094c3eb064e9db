// Pictures and coverage masks in memory, and writing a picture as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};

// t = 0 gives a, t = 1 gives b; t outside [0, 1] is clamped.
Rgb mix(Rgb a, Rgb b, double t);

// Coverage in [0, 1] per pixel.
class Mask {
  public:
    Mask(int width, int height) : width_(width), height_(height), cover_(size(), 0.0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    double at(int x, int y) const;  // 0 outside
    void set(int x, int y, double coverage);
    void combine(const Mask& other, int dx, int dy);  // union: the larger coverage wins

  private:
    std::size_t size() const { return static_cast<std::size_t>(width_) * height_; }
    int width_;
    int height_;
    std::vector<double> cover_;
};

class Image {
  public:
    Image(int width, int height, Rgb ground = black)
        : width_(width),
          height_(height),
          pixels_(static_cast<std::size_t>(width) * height, ground) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Rgb colour);  // ignored outside
    void fillRect(int x, int y, int w, int h, Rgb colour);
    void paint(const Mask& mask, Rgb colour, int dx = 0, int dy = 0);
    void blit(const Image& source, int dx, int dy);
    Image scaled(int factor) const;  // nearest neighbour: every pixel becomes a square

    // Writes a 24-bit PNG; throws std::runtime_error on failure.
    void save(const std::string& path) const;

  private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

}  // namespace artgen
