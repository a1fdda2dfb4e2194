#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"
#include "widgets/RowLayoutCache.h"

namespace kit {
class ImageView;
class Label;
class RichTextLabel;
class Row;
class View;
}  // namespace kit

// One comment of a post's or a growth record's detail: a white box with the author's round avatar
// half outside it, "A回复B" with both names tappable, the time and the text. Its views are built
// once and show each comment the table hands it.
class GroupCommentCell : public kit::TableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "GroupCommentCell";

  // Runs with the messaging user name of a tapped name.
  using NameTapped = std::function<void(const std::string& easeName)>;

  // Where the row's parts go at a width, the comment's text measured.
  struct Layout {
    double width = 0;
    double textHeight = 0;
    double height = 0;
  };

  static Layout layout(const kit::Row& comment, double width);
  // What the layout reads of the comment.
  static std::size_t revision(const kit::Row& comment);

  // A detail screen's comment rows, each laid out once while its text and the width stay.
  class Layouts {
   public:
    // The reference lasts until the next call.
    const Layout& of(const kit::Row& comment, double width);

   private:
    RowLayoutCache<Layout> cache_;
  };

  explicit GroupCommentCell(std::string identifier = reuseIdentifier);

  // A cached circle comment.
  void show(const kit::Row& comment, const Layout& layout, NameTapped nameTapped);
  // A cached growth comment, whose author's fields have their own names.
  void showGrow(const kit::Row& comment, const Layout& layout, NameTapped nameTapped);

 private:
  struct Author;
  void showComment(const Author& author, const kit::Row& comment, const Layout& layout, NameTapped nameTapped);

  std::shared_ptr<kit::View> box_;
  std::shared_ptr<kit::ImageView> avatar_;
  std::shared_ptr<kit::RichTextLabel> names_;
  std::shared_ptr<kit::Label> time_;
  std::shared_ptr<kit::Label> text_;
};
