#pragma once

namespace kit {

// Loads the font setup and faces that every thread's text shares: tens of milliseconds the first
// time, nothing after. A launch runs it on a worker while its window opens.
void prepareFontFaces();

}  // namespace kit
