#pragma once

#include <functional>

namespace kit {

// The camera and the photo library are each behind a permission, as on a phone.
enum class MediaKind { camera, photoLibrary };
enum class AuthorizationStatus { notDetermined, restricted, denied, authorized };

// The device's media permissions and whether it has a camera. A setting of the platform, held
// for the process like user defaults; tests and the settings set it. Main thread only.
class MediaAccess {
 public:
  MediaAccess() = delete;

  static AuthorizationStatus status(MediaKind kind);
  static void setStatus(MediaKind kind, AuthorizationStatus status);
  // Whether the person allows access when first asked (the stand-in for the system's prompt).
  static void setAnswerWhenAsked(MediaKind kind, bool grants);

  // Asks once: a status not yet determined becomes authorized or denied by the answer. The
  // completion runs on the main run loop, never inside this call, with whether access is granted.
  static void requestAccess(MediaKind kind, std::function<void(bool granted)> completion);

  static bool isCameraAvailable();
  static void setCameraAvailable(bool available);

  // Back to a new device: nothing asked yet, the person allows, a camera present.
  static void reset();
};

}  // namespace kit
