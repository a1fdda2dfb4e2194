#pragma once

#include <string>

#include "kit/ui/View.h"

namespace kit {

enum class CollectionElementKind { sectionHeader, sectionFooter };

// A view a grid hands out again once it has scrolled away: its cells, headers and footers.
class CollectionReusableView : public View {
 public:
  CollectionReusableView();
  explicit CollectionReusableView(Rect frame);

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // Kit-internal: set by the grid that makes the view for a registered identifier.
  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

  // Called before the grid hands the view out again; subclasses call the base.
  virtual void prepareForReuse() {}

 private:
  std::string reuseIdentifier_;
};

}  // namespace kit
