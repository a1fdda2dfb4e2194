#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kit {
class Row;
class View;
}  // namespace kit

// One comment of a post's or a growth record's detail: a white box with the author's round avatar
// half outside it, "A回复B" with both names tappable, the time and the text. Built for a width;
// its frame's height is the row's.
struct GroupCommentRow {
  // Runs with the messaging user name of a tapped name.
  using NameTapped = std::function<void(const std::string& easeName)>;

  // A cached circle comment.
  static std::shared_ptr<kit::View> build(const kit::Row& comment, double width, const NameTapped& nameTapped);
  // A cached growth comment, whose author's fields have their own names.
  static std::shared_ptr<kit::View> buildGrow(const kit::Row& comment, double width, const NameTapped& nameTapped);
};
