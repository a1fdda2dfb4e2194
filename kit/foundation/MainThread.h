#pragma once

namespace kit {

// Main-thread-only classes check their entry points in debug and sanitizer builds.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool checksMainThread = true;
#elif defined(__has_feature)
inline constexpr bool checksMainThread = __has_feature(address_sanitizer);
#else
inline constexpr bool checksMainThread = false;
#endif

// Stops the process, naming `operation`, when called off the main thread: a programming error.
void assertMainThread(const char* operation);

// Stops the process, naming `operation`, when called on the main thread: for calls that wait for
// work the main loop must do, which would otherwise hang. Checked in every build.
void assertOffMainThread(const char* operation);

}  // namespace kit
