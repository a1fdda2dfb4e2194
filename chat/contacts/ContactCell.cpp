#include "chat/contacts/ContactCell.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chat/contacts/FriendModel.h"
#include "chat/contacts/FriendTypeMark.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/Image.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "services/ImageLoader.h"

namespace {

constexpr double kNameX = 61;
constexpr double kNameWidth = 200;
constexpr double kMarkGap = 5;

}  // namespace

ContactCell::ContactCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)) {
  const double width = kit::Device::screenWidth();
  setBackgroundColor(kit::Color::clearColor());
  headImage_ = std::make_shared<kit::ImageView>(kit::Rect{15, 10, 36, 36});
  headImage_->setCornerRadius(5);
  headImage_->setClipsToBounds(true);
  nameLab_ = std::make_shared<kit::Label>(kit::Rect{kNameX, 18, kNameWidth, 20});
  nameLab_->setFont(kit::Font::system(15));
  nameLab_->setTextColor(kit::Color::blackColor());
  typeLab_ = std::make_shared<kit::Label>(kit::Rect{kNameX, 18, 50, 20});
  typeLab_->setFont(kit::Font::system(13));
  auto separator = std::make_shared<kit::ImageView>(kit::Rect{15, rowHeight - 1, width - 30, 1});
  separator->setImage(kit::Image::named("line"));
  for (const auto& view : {std::shared_ptr<kit::View>(headImage_), std::shared_ptr<kit::View>(nameLab_),
                           std::shared_ptr<kit::View>(typeLab_), std::shared_ptr<kit::View>(separator)}) {
    contentView()->addSubview(view);
  }
}

void ContactCell::show(const FriendModel& person) {
  showImage(person.headerpic(), FuncPublic::setUhead(person.sex()));
  nameLab_->setText(person.nickname());
  const auto mark = FriendTypeMark::of(person.type());
  typeLab_->setText(mark ? mark->text : "");
  if (!mark) return;
  typeLab_->setTextColor(mark->color);
  const double nameWidth = std::min(
      kNameWidth, std::ceil(kit::TextLayout(person.nickname(), nameLab_->font()).measure({kNameWidth, 20}).width));
  auto frame = typeLab_->frame();
  frame.origin.x = kNameX + nameWidth + kMarkGap;
  typeLab_->setFrame(frame);
}

// Through the loader even without a path, so a reused row drops the avatar it was loading.
void ContactCell::showImage(const std::string& path, const std::string& placeholder) {
  auto placeholderImage = kit::Image::named(placeholder);
  const auto loader = AppContext::current().imageLoader;
  if (!loader) {
    headImage_->setImage(std::move(placeholderImage));
    return;
  }
  const auto url = path.empty() ? std::nullopt : FuncPublic::fileUrl(path);
  loader->setImage(*headImage_, url.value_or(""), std::move(placeholderImage));
}
