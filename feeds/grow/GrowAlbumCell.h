#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
class Row;
class View;
}  // namespace kit

// One record of the child's album on its time line: the marker, the day of the month, the month
// and time, the text and the photos or video still. Its views are built once and show each record
// the table hands it.
class GrowAlbumCell : public kit::TableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "GrowAlbumCell";

  // The heights of a row's parts at a width, measured from the record alone.
  struct Layout {
    double width = 0;
    double textHeight = 0;
    double mediaHeight = 0;
    double height = 0;
  };

  static Layout layout(const kit::Row& record, double width);
  // What the layout reads of the record.
  static std::size_t revision(const kit::Row& record);

  explicit GrowAlbumCell(std::string identifier = reuseIdentifier);

  void show(const kit::Row& record, const Layout& layout, std::function<void(int tile)> photoTapped,
            std::function<void()> videoTapped);

 private:
  std::shared_ptr<kit::Label> day_;
  std::shared_ptr<kit::Label> monthAndTime_;
  std::shared_ptr<kit::Label> text_;
  std::shared_ptr<kit::View> media_;
  std::shared_ptr<kit::ImageView> line_;
};
