#pragma once

// How a picture's stored pixels must be turned to stand upright, as a camera records it: left
// and right are quarter turns counter-clockwise and clockwise, the mirrored forms add a flip
// across the upright picture's vertical axis.
enum class ImageOrientation { up, down, left, right, upMirrored, downMirrored, leftMirrored, rightMirrored };
