/*
 * Constructors only; the default one starts from an empty frame.
 */
#include "kit/ui/CollectionReusableView.h"

namespace kit {

CollectionReusableView::CollectionReusableView() : CollectionReusableView(Rect{}) {}

CollectionReusableView::CollectionReusableView(Rect frame) : View(frame) {}

}  // namespace kit
