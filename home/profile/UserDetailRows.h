#pragma once

#include <memory>
#include <string>

namespace kit {
class Label;
class View;
}  // namespace kit

// The rows under the user profile's header: a white caption across the page with a grey value
// on it, one row under another with a point of background between them, a group a little further
// down. Sizes follow the screen's width.
namespace user_detail_rows {

// Where the first row stands, and how far the next row and the next group lie below a row.
double firstRowY();
double rowStep();
double groupStep();
double rowHeight();

// The caption "    %@" across `page` at `y`.
std::shared_ptr<kit::Label> itemTitleView(const std::shared_ptr<kit::View>& page, double y, const std::string& title);
// A value over the row at `y`, right-aligned 15 points before the right edge, starting at `x`.
std::shared_ptr<kit::Label> valueLabel(const std::shared_ptr<kit::View>& page, double y, double x,
                                       const std::string& value);

}  // namespace user_detail_rows
