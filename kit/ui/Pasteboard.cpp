/*
 * Hands out the one process-wide pasteboard, created on first use.
 */
#include "kit/ui/Pasteboard.h"

namespace kit {

Pasteboard& Pasteboard::general() {
  static Pasteboard pasteboard;
  return pasteboard;
}

}  // namespace kit
