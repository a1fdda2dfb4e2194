#include "kit/ui/Transition.h"

#include <vector>

#include "kit/ui/ImageView.h"
#include "kit/ui/Snapshot.h"

namespace kit {
namespace {

// The old look, laid over the view while it fades out.
class DissolvingSnapshot : public ImageView {
 public:
  using ImageView::ImageView;
};

}  // namespace

void transitionCrossDissolve(View& view, double duration, const std::function<void()>& changes,
                             AnimationCompletion completion) {
  for (const auto& subview : std::vector(view.subviews())) {
    // A fade still running ends here, unfinished, and its old look goes at once.
    if (!std::dynamic_pointer_cast<DissolvingSnapshot>(subview)) continue;
    subview->removeAllAnimations();
    subview->removeFromSuperview();
  }
  auto snapshot = std::make_shared<DissolvingSnapshot>(snapshotImage(view));
  snapshot->setFrame(view.bounds());
  snapshot->setUserInteractionEnabled(false);
  view.addSubview(snapshot);
  if (changes) changes();
  std::weak_ptr<View> weak = snapshot;
  animate(
      duration, [&] { snapshot->setAlpha(0); },
      [weak, completion = std::move(completion)](bool finished) {
        if (auto old = weak.lock()) old->removeFromSuperview();
        if (completion) completion(finished);
      });
}

}  // namespace kit
