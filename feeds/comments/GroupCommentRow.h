#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace kit {
class Row;
class View;
}  // namespace kit

// One comment of a post's or a growth record's detail: a white box with the author's round avatar
// half outside it, "A回复B" with both names tappable, the time and the text.
struct GroupCommentRow {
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

  // A cached circle comment.
  static std::shared_ptr<kit::View> build(const kit::Row& comment, const Layout& layout, const NameTapped& nameTapped);
  // A cached growth comment, whose author's fields have their own names.
  static std::shared_ptr<kit::View> buildGrow(const kit::Row& comment, double width, const NameTapped& nameTapped);
};
