#pragma once

namespace kit {

// The axis a drag runs along, by the larger part of its motion.
enum class DragAxis { horizontal, vertical };

}  // namespace kit
