// The program's icon: the red skull stone. Up to 64 pixels it is the 16-pixel stone blown up
// by whole pixels, so every size stays crisp; above, the game's own 25-pixel stone, whose
// pixels are then large enough that an uneven width by one does not show.
#include <cmath>
#include <stdexcept>
#include <string>

#include "art/art.h"
#include "pictures.h"

namespace artgen {

namespace {

constexpr int smallGrid = 16;
constexpr int largestFromSmallGrid = 64;

// Nearest neighbour onto size x size: source pixel of the target pixel's centre.
Image resampled(const Image& source, int size) {
    Image target(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            target.set(x, y,
                       source.at((2 * x + 1) * source.width() / (2 * size),
                                 (2 * y + 1) * source.height() / (2 * size)));
        }
    }
    return target;
}

}  // namespace

Image icon(int size) {
    if (size <= largestFromSmallGrid) {
        if (size % smallGrid != 0) {
            throw std::logic_error("no icon at " + std::to_string(size) + " pixels");
        }
        return smallSkullStone(redStone).scaled(size / smallGrid);
    }
    return resampled(skullStone(redStone), size);
}

// The game's stone by whole pixels, so it stays as crisp as in the well, centred on the page's
// black. A maskable icon may be cut to a circle of 80 % of its width: the stone's corners stay
// inside it.
Image pageIcon(int size, bool maskable) {
    const Image stone = skullStone(redStone);
    const double room = maskable ? 0.8 * size / std::sqrt(2.0) : size;
    const int factor = static_cast<int>(room / stone.width());
    if (factor < 1) throw std::logic_error("no page icon at " + std::to_string(size) + " pixels");
    const Image big = stone.scaled(factor);
    Image image(size, size, black);
    image.blit(big, (size - big.width()) / 2, (size - big.height()) / 2);
    return image;
}

}  // namespace artgen
