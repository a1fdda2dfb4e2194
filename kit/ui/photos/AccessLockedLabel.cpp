/*
 * Builds the gray, centered label a picker shows when access is locked. The message is one of two
 * fixed texts, chosen only by whether the kind is the camera.
 */
#include "kit/ui/photos/AccessLockedLabel.h"

#include "kit/gfx/Font.h"
#include "kit/ui/Label.h"

namespace kit {

std::shared_ptr<Label> makeAccessLockedLabel(Rect frame, MediaKind kind) {
  auto label = std::make_shared<Label>(frame);
  label->setFont(Font::system(16));
  label->setTextColor(Color::rgb(128, 128, 128));
  label->setTextAlignment(TextAlignment::center);
  // Zero lines lets the two-line message break at its newline and wrap as needed.
  label->setNumberOfLines(0);
  label->setText(kind == MediaKind::camera ? "此应用没有权限使用您的相机\n请在“设置-隐私-相机”中允许访问"
                                           : "此应用没有权限访问您的照片\n请在“设置-隐私-照片”中允许访问");
  return label;
}

}  // namespace kit
