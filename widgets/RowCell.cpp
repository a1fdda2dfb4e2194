#include "widgets/RowCell.h"

#include <utility>
#include <vector>

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/View.h"
#include "services/ImageLoader.h"

void showRowInCell(kit::TableViewCell& cell, const std::shared_ptr<kit::View>& row) {
  cell.setBackgroundColor(kit::Color::clearColor());
  const auto& content = cell.contentView();
  content->setBackgroundColor(kit::Color::clearColor());
  for (const auto& subview : std::vector(content->subviews())) subview->removeFromSuperview();
  cell.setFrame(row->frame());
  content->addSubview(row);
}

void showImagePath(kit::ImageView& view, const std::string& path, const std::string& placeholder) {
  auto placeholderImage = kit::Image::named(placeholder);
  const auto loader = AppContext::current().imageLoader;
  if (!loader) {
    view.setImage(std::move(placeholderImage));
    return;
  }
  const auto url = FuncPublic::isEmpty(path) ? std::nullopt : FuncPublic::fileUrl(path);
  loader->setImage(view, url.value_or(""), std::move(placeholderImage));
}
