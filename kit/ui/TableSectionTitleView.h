#pragma once

#include <memory>
#include <string>

#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace kit {

// The header or footer a table shows for a section title: a grey bar with the title in the
// plain style, the title in small grey type over the group in the grouped style.
class TableSectionTitleView : public View {
 public:
  enum class Kind { plainHeader, plainFooter, groupedHeader, groupedFooter };

  TableSectionTitleView(Kind kind, std::string title);

  const std::shared_ptr<Label>& textLabel() const { return label_; }
  void layoutSubviews() override;

 private:
  Kind kind_;
  std::shared_ptr<Label> label_;
};

}  // namespace kit
