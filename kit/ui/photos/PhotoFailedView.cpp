/*
 * Draws a placeholder for a failed photo: a gray framed-landscape sign, centered, with a one-line
 * message label under it. signFrame centers the sign and the label as one block. Both draw and
 * layoutSubviews derive from it, so the drawn sign and the label move together when the bounds
 * change. The view ignores touches, so they reach whatever lies beneath.
 */
#include "kit/ui/photos/PhotoFailedView.h"

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Path.h"
#include "kit/ui/Label.h"

namespace kit {
namespace {

constexpr Size kSignSize{64, 50};
constexpr double kLabelGap = 12;
constexpr double kLabelHeight = 20;
constexpr Color kSignColor = Color::rgb(140, 140, 140);

// The sign and the message below it, together in the middle of the area.
Rect signFrame(Rect area) {
  // Example: in a 320x480 area, top = (480 - 50 - 12 - 20) / 2 = 199. The sign spans y 199 to 249
  // and the label starts at 261.
  const double top = (area.height() - kSignSize.height - kLabelGap - kLabelHeight) / 2;
  return {(area.width() - kSignSize.width) / 2, top, kSignSize.width, kSignSize.height};
}

// A framed landscape: the sign of a picture.
void drawPictureSign(Canvas& canvas, Rect frame) {
  canvas.strokeRoundedRect(frame, 4, kSignColor, 2);
  // The sun sits 70% across and 30% down, with a radius of a tenth of the sign's height.
  canvas.fillCircle({frame.x() + frame.width() * 0.7, frame.y() + frame.height() * 0.3}, frame.height() * 0.1,
                    kSignColor);
  Path hills;
  // The hills start and end 6 points inside the bottom corners, so they stay inside the stroked
  // frame.
  hills.moveTo({frame.x() + 6, frame.maxY() - 6})
      .lineTo({frame.x() + frame.width() * 0.38, frame.y() + frame.height() * 0.4})
      .lineTo({frame.x() + frame.width() * 0.6, frame.maxY() - 16})
      .lineTo({frame.x() + frame.width() * 0.75, frame.maxY() - 24})
      .lineTo({frame.maxX() - 6, frame.maxY() - 6})
      .close();
  canvas.fillPath(hills, kSignColor);
}

}  // namespace

PhotoFailedView::PhotoFailedView(Rect frame) : View(frame), label_(std::make_shared<Label>()) {
  setUserInteractionEnabled(false);
  label_->setFont(Font::system(15));
  label_->setTextColor(kSignColor);
  label_->setTextAlignment(TextAlignment::center);
  label_->setText(message);
  addSubview(label_);
}

void PhotoFailedView::layoutSubviews() {
  const Rect sign = signFrame(bounds());
  label_->setFrame({0, sign.maxY() + kLabelGap, bounds().width(), kLabelHeight});
}

void PhotoFailedView::draw(Canvas& canvas) { drawPictureSign(canvas, signFrame(bounds())); }

}  // namespace kit
