/*
 * Keeps the process-wide media permissions and camera presence in one lazily created static
 * record, indexed by MediaKind. Every entry point asserts the main thread, so there is no locking
 * around it. requestAccess settles an undetermined status from the preset answer and then posts
 * the result, so the completion runs on a later turn of the main run loop.
 */
#include "kit/ui/photos/MediaAccess.h"

#include <array>
#include <utility>

#include "kit/foundation/MainThread.h"
#include "kit/foundation/RunLoop.h"

namespace kit {
namespace {

struct Permission {
  AuthorizationStatus status = AuthorizationStatus::notDetermined;
  bool grantsWhenAsked = true;
};

struct DeviceMedia {
  // Indexed by the MediaKind's enum value (camera 0, photoLibrary 1), so the array size must match
  // the enum's count.
  std::array<Permission, 2> permissions;
  bool cameraAvailable = true;
};

DeviceMedia& device() {
  static DeviceMedia media;
  return media;
}

Permission& permission(MediaKind kind) { return device().permissions[static_cast<std::size_t>(kind)]; }

}  // namespace

AuthorizationStatus MediaAccess::status(MediaKind kind) {
  assertMainThread("MediaAccess::status");
  return permission(kind).status;
}

void MediaAccess::setStatus(MediaKind kind, AuthorizationStatus status) {
  assertMainThread("MediaAccess::setStatus");
  permission(kind).status = status;
}

void MediaAccess::setAnswerWhenAsked(MediaKind kind, bool grants) {
  assertMainThread("MediaAccess::setAnswerWhenAsked");
  permission(kind).grantsWhenAsked = grants;
}

void MediaAccess::requestAccess(MediaKind kind, std::function<void(bool granted)> completion) {
  assertMainThread("MediaAccess::requestAccess");
  Permission& asked = permission(kind);
  // Only the first ask consults grantsWhenAsked. A restricted or denied status stays as it is and
  // answers false.
  if (asked.status == AuthorizationStatus::notDetermined) {
    asked.status = asked.grantsWhenAsked ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
  }
  const bool granted = asked.status == AuthorizationStatus::authorized;
  RunLoop::main().post([completion = std::move(completion), granted] {
    if (completion) completion(granted);
  });
}

bool MediaAccess::isCameraAvailable() {
  assertMainThread("MediaAccess::isCameraAvailable");
  return device().cameraAvailable;
}

void MediaAccess::setCameraAvailable(bool available) {
  assertMainThread("MediaAccess::setCameraAvailable");
  device().cameraAvailable = available;
}

void MediaAccess::reset() {
  assertMainThread("MediaAccess::reset");
  // Assigning a fresh DeviceMedia restores every default: notDetermined, grants when asked, camera
  // present.
  device() = DeviceMedia{};
}

}  // namespace kit
