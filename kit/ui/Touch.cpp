#include "kit/ui/Touch.h"

#include "kit/ui/View.h"

namespace kit {

Point Touch::locationInView(const View* view) const {
  return view ? view->convertPointFromView(location, nullptr) : location;
}

Point Touch::previousLocationInView(const View* view) const {
  return view ? view->convertPointFromView(previousLocation, nullptr) : previousLocation;
}

}  // namespace kit
