/*
 * Picks the coarsest of the cheap 1/8, 1/4 and 1/2 scales whose rounded-up sides still cover the
 * wanted size.
 */
#include "kit/gfx/JpegScale.h"

#include <initializer_list>

namespace kit {

int jpegScaleDivisor(int width, int height, int wantedWidth, int wantedHeight) {
  if (wantedWidth <= 0 || wantedHeight <= 0) return 1;
  for (int divisor : {8, 4, 2}) {
    if (jpegScaledSide(width, divisor) >= wantedWidth && jpegScaledSide(height, divisor) >= wantedHeight) {
      return divisor;
    }
  }
  return 1;
}

}  // namespace kit
