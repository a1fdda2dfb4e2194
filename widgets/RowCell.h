#pragma once

#include <memory>
#include <string>

namespace kit {
class ImageView;
class TableViewCell;
class View;
}  // namespace kit

// Shows a list's row in a reused cell in place of what the cell showed before: the cell takes the
// row's frame and stays clear, so the table's background shows around the row.
void showRowInCell(kit::TableViewCell& cell, const std::shared_ptr<kit::View>& row);

// Shows the picture at a server path (or a full URL) in a reused cell's image view, the named
// placeholder until it arrives. It goes through the image loader even without a path, so the view
// drops a picture it was still loading for the row it showed before.
void showImagePath(kit::ImageView& view, const std::string& path, const std::string& placeholder);
