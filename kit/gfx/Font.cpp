/*
 * Makes fonts and reads their metrics from the calling thread's FontSystem, which measures each
 * size and weight once and caches it.
 */
#include "kit/gfx/Font.h"

#include "kit/gfx/FontSystem.h"

namespace kit {

Font Font::system(double size) { return {size, false}; }
Font Font::bold(double size) { return {size, true}; }

double Font::ascender() const { return FontSystem::current().metrics(*this).ascender; }
double Font::descender() const { return FontSystem::current().metrics(*this).descender; }
double Font::lineHeight() const { return FontSystem::current().metrics(*this).lineHeight; }

}  // namespace kit
