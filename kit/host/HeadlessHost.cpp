/*
 * Adds no behaviour to Host; it only makes Host's constructor public.
 */
#include "kit/host/HeadlessHost.h"

namespace kit {

HeadlessHost::HeadlessHost(Size size, double scale) : Host(size, scale) {}

}  // namespace kit
