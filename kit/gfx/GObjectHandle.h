#pragma once

#include <glib-object.h>

#include <memory>

namespace kit {

// Owns one reference to a GObject (Pango's font maps, contexts and layouts).
struct GObjectRelease {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectHandle = std::unique_ptr<T, GObjectRelease>;

}  // namespace kit
