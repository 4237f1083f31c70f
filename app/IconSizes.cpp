#include "IconSizes.h"

#include <algorithm>
#include <cmath>

namespace {

// Where each output pixel of a size takes its source pixel: at `(i + phase) * 32 / size`,
// rounded down. Larger sizes from the start of each pixel; smaller ones from the phase that
// keeps the waves' arcs apart and the loudspeaker's outline whole: at 24 the rows and columns
// 0, 2, 3, 4, 6, 7...; at 16 the odd columns and the even rows.
struct TSampling {
    double phaseX = 0;
    double phaseY = 0;
};

TSampling sampling(int size)
{
    if (size == 16)
        return {0.5, 0.0};
    if (size == 24)
        return {0.5, 0.5};
    return {};
}

int sourcePixel(int i, int size, double phase)
{
    return std::min(IconDrawn - 1, static_cast<int>(std::floor((i + phase) * IconDrawn / size)));
}

}  // namespace

QImage iconAtSize(const QImage& drawn, int size)
{
    const TSampling at = sampling(size);
    QImage scaled(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            scaled.setPixel(x, y, drawn.pixel(sourcePixel(x, size, at.phaseX), sourcePixel(y, size, at.phaseY)));
    return scaled;
}
