#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace kit::web {

class Page;

// Draws a laid-out page, only the part its scroll view shows.
class DocumentView : public View {
 public:
  DocumentView();

  void setPage(std::shared_ptr<Page> page);
  const std::shared_ptr<Page>& page() const { return page_; }

  void draw(Canvas& canvas) override;

 private:
  std::shared_ptr<Page> page_;
};

}  // namespace kit::web
