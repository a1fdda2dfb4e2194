#pragma once

#include "core/context/HookSlot.h"
#include "services/ImageLoader.h"

// The application's image loader: main installs the one of its services at start-up
// (SharedImageLoader::install(services.imageLoader)).
using SharedImageLoader = HookSlot<services::ImageLoader>;
