#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Timer.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace kit {

struct ToastPanelStyle {
  Font font;
  Color textColor;
  Color backgroundColor;
  double cornerRadius = 0;
  double padding = 0;       // around the text, on every side
  double screenMargin = 0;  // kept free on the left and right of the area it is placed in
};

// A dark rounded panel sized to its text, which wraps at the widest the area allows. It takes no
// touches and leaves its superview by itself once hideAfter's delay and fade have passed. The
// toast and the progress hint are made of it.
class ToastPanel : public View {
 public:
  ToastPanel(std::string text, const ToastPanelStyle& style);
  ~ToastPanel() override;

  const std::shared_ptr<Label>& label() const { return label_; }

  // Sizes the panel to its text and centres it `belowCentre` points under the middle of `host`,
  // unless it would hide a control there: then it moves just clear of it (clearOfControls).
  void placeIn(const View& host, double belowCentre);
  // Fades out over `fadeSeconds` starting `delay` seconds from now (run-loop clock), then
  // leaves the superview. A later call replaces the earlier one.
  void hideAfter(double delay, double fadeSeconds);
  // Leaves at once; no timer or animation of this panel acts afterwards.
  void hideNow();

  void layoutSubviews() override;

 private:
  void fadeOut(double fadeSeconds);

  std::shared_ptr<Label> label_;
  double padding_;
  double screenMargin_;
  std::shared_ptr<Timer> hideTimer_;
};

}  // namespace kit
