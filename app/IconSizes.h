#pragma once

#include <QImage>

// The program's icon is pixel art drawn at 32 pixels, and every size keeps its pixels sharp.
// Larger sizes repeat each pixel (twice, four, eight times; one and a half at 48, some pixels
// twice, some once); smaller ones keep a subset of the pixels (the subset chosen by looking at
// each candidate), instead of averaging neighbours into a blur.
inline constexpr int IconDrawn = 32;

// DRAWN, the 32-pixel picture, at SIZE × SIZE pixels.
QImage iconAtSize(const QImage& drawn, int size);
