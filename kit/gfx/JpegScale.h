#pragma once

namespace kit {

// A JPEG decodes cheaply at 1/2, 1/4 and 1/8 of each side, the discrete transform doing the
// shrinking. The largest of the divisors 1, 2, 4, 8 whose picture still covers the wanted pixels
// on both sides; 1 when nothing smaller covers, or when a wanted side is unknown (0 or less).
int jpegScaleDivisor(int width, int height, int wantedWidth, int wantedHeight);

// A side decoded at 1/divisor, rounded up as the decoder rounds it.
constexpr int jpegScaledSide(int side, int divisor) { return (side + divisor - 1) / divisor; }

}  // namespace kit
