#include "feeds/grow/GrowCell.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "feeds/FeedCellParts.h"
#include "feeds/FeedsApi.h"
#include "feeds/FeedsNotifications.h"
#include "feeds/UserProfileLink.h"
#include "feeds/comments/LikerCommentView.h"
#include "feeds/grow/GrowCellMedia.h"
#include "feeds/grow/GrowModel.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/MoviePlayerViewController.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Toast.h"
#include "kit/ui/ViewController.h"

namespace {

constexpr kit::Color kLightGrey = kit::Color::rgb(160, 160, 160);
constexpr double kColumnX = 62;
constexpr double kContentTopWithLine = 53;
constexpr double kContentTop = 38;
constexpr double kGap = 6;

double screenWidth() { return kit::Device::screenWidth(); }
double columnWidth() { return screenWidth() - 77; }

std::shared_ptr<kit::Button> makeImageButton(const std::shared_ptr<kit::View>& parent, const std::string& image) {
  auto button = std::make_shared<kit::Button>(kit::Rect{});
  button->setImage(kit::Image::named(image));
  parent->addSubview(button);
  return button;
}

std::vector<std::shared_ptr<kit::Row>> linkedRows(const kit::EntityDescription& entity, const std::string& recordId) {
  return feed_cell::linkedRows(entity, "growup_id", recordId);
}

}  // namespace

GrowCell::GrowCell(std::string identifier)
    : kit::TableViewCell(kit::TableViewCellStyle::standard, std::move(identifier)) {
  buildFixedParts();
}

GrowCell::~GrowCell() { kit::NotificationCenter::defaultCenter().removeObserver(this); }

void GrowCell::buildFixedParts() {
  const double width = columnWidth();
  const auto& content = contentView();
  avatar_ = std::make_shared<kit::ImageView>(kit::Rect{12, 15, 40, 40});
  avatar_->setCornerRadius(5);
  avatar_->setClipsToBounds(true);
  content->addSubview(avatar_);
  auto avatarTap = std::make_shared<kit::Button>(avatar_->frame());
  avatarTap->addTarget([this](kit::Control&) { clickUserDetail(); }, kit::ControlEvent::touchUpInside, this);
  content->addSubview(avatarTap);

  nameLabel_ = feed_cell::makeLabel(content, {kColumnX, 14, width, 20}, 15, kit::Color::rgb(0, 0, 0));
  heightWeightLabel_ = feed_cell::makeLabel(content, {kColumnX, 33, width, 20}, 13, kLightGrey);
  contentLabel_ = feed_cell::makeLabel(content, {kColumnX, kContentTop, width, 0}, 15, kit::Color::rgb(0, 0, 0));
  contentLabel_->setNumberOfLines(0);
  contentLabel_->setLineBreakMode(kit::LineBreakMode::wordWrap);
  timeLabel_ = feed_cell::makeLabel(content, {kColumnX, 0, width, 20}, 13, kLightGrey);

  deletebtn_ = std::make_shared<kit::Button>(kit::Rect{});
  deletebtn_->setTitle("删除");
  deletebtn_->setFont(kit::Font::system(11));
  deletebtn_->setTitleColor(feed_cell::deleteTitleColor);
  deletebtn_->setHidden(true);
  deletebtn_->addTarget([this](kit::Control&) { clickDeleteGrow(); }, kit::ControlEvent::touchUpInside, this);
  content->addSubview(deletebtn_);

  mediaArea_ = std::make_shared<kit::View>();
  content->addSubview(mediaArea_);

  commentbtn_ = makeImageButton(content, "g_comment");
  commentbtn_->addTarget([this](kit::Control&) { clickComment(); }, kit::ControlEvent::touchUpInside, this);
  praisebtn_ = makeImageButton(content, "g_dianzan");
  praisebtn_->addTarget([this](kit::Control&) { clickDianzan(); }, kit::ControlEvent::touchUpInside, this);

  bottomLine_ = std::make_shared<kit::ImageView>(kit::Image::named("line"));
  content->addSubview(bottomLine_);
}

const std::shared_ptr<LikerCommentView>& GrowCell::likerCommentView() {
  if (!likerCommentView_) {
    likerCommentView_ = std::make_shared<LikerCommentView>(kit::Rect{65, cellHeight_ - 60, screenWidth() - 80, 0});
    likerCommentView_->setUserInteractionEnabled(true);
    likerCommentView_->setClipsToBounds(true);
    contentView()->addSubview(likerCommentView_);
  }
  return likerCommentView_;
}

std::string GrowCell::heightWeightText(const kit::Row& record) {
  const std::string height = FuncPublic::objTostr(record.value("height"));
  const std::string weight = FuncPublic::objTostr(record.value("weight"));
  if (std::atoi(weight.c_str()) <= 0 && std::atoi(height.c_str()) < 1) return "";
  return "身高：" + height + "cm  体重：" + weight + "kg";
}

void GrowCell::loadDataInfo(const std::shared_ptr<kit::Row>& record, std::size_t ids) {
  mdic_ = record;
  ids_ = ids;
  const double screen = screenWidth();
  const double width = columnWidth();
  nameLabel_->setText(record->text("nickname"));
  feed_cell::loadImage(*avatar_, record->text("headpic"), FuncPublic::setUhead(record->value("sex")));
  timeLabel_->setText(FuncPublic::prettyDate(record->value("add_time")));

  const std::string line = heightWeightText(*record);
  heightWeightLabel_->setText(line);
  const double contentTop = line.empty() ? kContentTop : kContentTopWithLine;
  contentLabel_->setText(FuncPublic::objTostr(record->value("content")));
  const double textHeight = contentLabel_->text().empty() ? 0 : contentLabel_->sizeThatFits({width, 1e6}).height;
  contentLabel_->setFrame({kColumnX, contentTop, width, textHeight});
  double y = contentTop + textHeight + kGap;

  deletebtn_->setHidden(record->text("account_id") != UserData::getUserID());

  mediaArea_->setFrame({0, y, screen, 0});
  const double mediaHeight = GrowCellMedia::fill(
      *mediaArea_, record->value("piclist"), screen, [this](int tile) { clickPhotoList(tile); },
      [this] { clickVideo(); });
  mediaArea_->setFrame({0, y, screen, mediaHeight});
  if (mediaHeight > 0) y += mediaHeight + kGap;

  const double timeWidth = timeLabel_->sizeThatFits({1e6, 20}).width;
  timeLabel_->setFrame({kColumnX, y, width, 20});
  deletebtn_->setFrame({timeWidth + 72, y, 40, 20});
  praisebtn_->setFrame({width + 2, y, 30, 20});
  commentbtn_->setFrame({width + 32, y, 30, 20});

  const double height = layoutPraisesAndComments(y);
  bottomLine_->setFrame({0, height - 1, screen, 1});
  setFrame({0, 0, screen, height});
  cellHeight_ = height;
}

double GrowCell::layoutPraisesAndComments(double y) {
  const std::string recordId = mdic_->text("id");
  const auto praises = linkedRows(GrowPraise::entity(), recordId);
  const auto comments = linkedRows(GrowComment::entity(), recordId);
  const auto& widget = likerCommentView();
  if (praises.empty() && comments.empty()) {
    widget->setAlpha(0);
    return y + 27;
  }
  widget->setAlpha(1);
  // The detail screen lists the comments itself.
  widget->setLikers(feed_cell::likersOf(praises),
                    flag_ == feedRow ? comments : std::vector<std::shared_ptr<kit::Row>>{});
  widget->setFrame({kColumnX, y + 27, columnWidth(), widget->totalHeiht()});
  return y + 27 + widget->totalHeiht() + 15;
}

void GrowCell::clickUserDetail() {
  if (const auto controller = viewController_.lock(); controller && mdic_) {
    openUserProfile(*controller, FuncPublic::objTostr(mdic_->value("ease_name")));
  }
}

void GrowCell::clickComment() {
  if (flag_ == feedRow && commentBlock_) commentBlock_();
}

void GrowCell::clickDianzan() {
  if (!mdic_) return;
  const std::int64_t recordId = mdic_->integer("id");
  std::weak_ptr<kit::View> weak = shared_from_this();
  PmrRequest::postUrl(FeedsApi::growPraise(recordId), viewController_.lock(),
                      [weak, recordId](const TrellHTTPResult& result) {
                        if (!PmrRequest::isOK(result, nullptr)) return;
                        const UserData user = UserData::getUserData();
                        GrowPraise::savePraise({{"account_id", UserData::getUserID()},
                                                {"nickname", user.nickname},
                                                {"easemob_username", user.easemob_username}},
                                               std::to_string(recordId));
                        // The cell may since show another record; refill only the one it still shows.
                        const auto cell = std::static_pointer_cast<GrowCell>(weak.lock());
                        if (cell && cell->mdic_ && cell->mdic_->integer("id") == recordId) {
                          cell->loadDataInfo(cell->mdic_, cell->ids_);
                        }
                        auto& center = kit::NotificationCenter::defaultCenter();
                        center.post(GrowOneNotification, recordId);
                        center.post(GrowDetailNotification);
                      });
}

void GrowCell::clickDeleteGrow() {
  auto alert = std::make_shared<kit::AlertView>("", deleteQuestion, nullptr, "取消", std::vector<std::string>{"确定"});
  std::weak_ptr<kit::View> weak = shared_from_this();
  alert->setClickedButtonHandler([weak](kit::AlertView&, int index) {
    const auto cell = std::static_pointer_cast<GrowCell>(weak.lock());
    if (cell && index == 1) cell->deleteRecord();
  });
  alert->show();
}

void GrowCell::deleteRecord() {
  if (!mdic_) return;
  const std::int64_t recordId = mdic_->integer("id");
  const auto controller = viewController_;
  const bool detail = flag_ != feedRow;
  PmrRequest::postUrl(FeedsApi::growDelete(recordId), nullptr,
                      [recordId, controller, detail](const TrellHTTPResult& result) {
                        if (!PmrRequest::isOK(result, nullptr)) return;
                        GrowModel::deleteByID(recordId);
                        kit::NotificationCenter::defaultCenter().post(GrowDelNotification, recordId);
                        if (!detail) return;
                        kit::Toast::show(deletedMessage);
                        if (const auto screen = controller.lock(); screen && screen->navigationController()) {
                          screen->navigationController()->popViewController(true);
                        }
                      });
}

void GrowCell::clickVideo() {
  const std::vector<std::string> media = FeedsApi::mediaPaths(mdic_ ? mdic_->value("piclist") : kit::Value());
  if (media.empty()) {
    kit::Toast::show(videoMissingMessage);
    return;
  }
  const auto controller = viewController_.lock();
  const auto url = FuncPublic::fileUrl(media.front());
  if (!controller || !url) return;
  auto& center = kit::NotificationCenter::defaultCenter();
  if (moviePlayer_) center.removeObserver(this, kit::MoviePlayerPlaybackDidFinishNotification);
  moviePlayer_ = std::make_shared<kit::MoviePlayerViewController>(*url);
  moviePlayer_->prepareToPlay();
  moviePlayer_->setMovieSourceType(kit::MovieSourceType::file);
  center.addObserver(
      this, kit::MoviePlayerPlaybackDidFinishNotification,
      [this](const kit::Notification&) { mediaPlayerPlaybackFinished(); }, moviePlayer_);
  controller->presentViewController(moviePlayer_, true);
}

void GrowCell::mediaPlayerPlaybackFinished() {
  if (const auto controller = viewController_.lock();
      controller && moviePlayer_ && moviePlayer_->presentingViewController()) {
    controller->dismissViewController(true);
  }
}

void GrowCell::clickPhotoList(int tile) {
  const auto controller = viewController_.lock();
  if (!controller || !mdic_) return;
  feed_cell::presentPhotos(*controller, mdic_->value("piclist"), tile);
}
