/*
 * Implements the growth record cell on top of FeedPostCell: the constructor builds every subview
 * once, and each loadDataInfo call refills and positions them for a record. Measuring and filling
 * are kept apart. read gathers the record with its cached praises and comments, layout turns that
 * into heights, and revision fingerprints what layout reads so that cached layouts can be reused.
 * The three-argument loadDataInfo then places the views with those heights, so the cell's final
 * height matches layout's. Praise and delete call the server, then update the local store and post
 * notifications with the record id. Video is presented from the owning controller, which is held
 * weakly.
 */
#include "feeds/grow/GrowCell.h"

#include <cstdint>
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
#include "feeds/grow/GrowCellMedia.h"
#include "feeds/grow/GrowModel.h"
#include "kit/data/Row.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/MoviePlayerViewController.h"
#include "kit/ui/ViewController.h"
#include "widgets/RowRevision.h"

namespace {

constexpr kit::Color kRecordGrey = kit::Color::rgb(160, 160, 160);
constexpr double kColumnX = 62;
// Text starts at 53 when the height-and-weight line shows, and at 38 when it does not.
constexpr double kContentTopWithLine = 53;
constexpr double kContentTop = 38;
constexpr double kRecordGap = 6;
// From the top of the time row to the praise-and-comment block.
constexpr double kBottomRowHeight = 27;
constexpr double kRecordFontSize = 15;
constexpr const char* kRecordKey = "growup_id";

double recordScreenWidth() { return kit::Device::screenWidth(); }
// The text column is the screen width less 77, which is 298 on a 375-wide screen.
double recordColumnWidth(double screen) { return screen - 77; }

std::shared_ptr<kit::Button> makeImageButton(const std::shared_ptr<kit::View>& parent, const std::string& image) {
  auto button = std::make_shared<kit::Button>(kit::Rect{});
  button->setImage(kit::Image::named(image));
  parent->addSubview(button);
  return button;
}

double recordContentTop(const kit::Row& record) {
  // Text starts under the height-and-weight line only when that line has text; layout and
  // loadDataInfo both use this so their tops agree.
  return GrowCell::heightWeightText(record).empty() ? kContentTop : kContentTopWithLine;
}

}  // namespace

GrowCell::GrowCell(std::string identifier) : FeedPostCell(std::move(identifier)) {
  // A placeholder height until loadDataInfo sets the real one.
  cellHeight_ = initialHeight;
  const double width = recordColumnWidth(recordScreenWidth());
  const auto& content = contentView();
  addAvatar({12, 15, 40, 40});

  nameLabel_ = feed_cell::makeLabel(content, {kColumnX, 14, width, 20}, kRecordFontSize, kit::Color::rgb(0, 0, 0));
  heightWeightLabel_ = feed_cell::makeLabel(content, {kColumnX, 33, width, 20}, 13, kRecordGrey);
  textLabel_ =
      feed_cell::makeLabel(content, {kColumnX, kContentTop, width, 0}, kRecordFontSize, kit::Color::rgb(0, 0, 0));
  textLabel_->setNumberOfLines(0);
  textLabel_->setLineBreakMode(kit::LineBreakMode::wordWrap);
  // Created at y 0; loadDataInfo moves it under the text and media.
  timeLabel_ = feed_cell::makeLabel(content, {kColumnX, 0, width, 20}, 13, kRecordGrey);

  deletebtn_ = std::make_shared<kit::Button>(kit::Rect{});
  deletebtn_->setTitle("删除");
  deletebtn_->setFont(kit::Font::system(11));
  deletebtn_->setTitleColor(feed_cell::deleteTitleColor);
  // Stays hidden until loadDataInfo compares the record's author with the current user.
  deletebtn_->setHidden(true);
  deletebtn_->addTarget([this](kit::Control&) { clickDeleteGrow(); }, kit::ControlEvent::touchUpInside, this);
  content->addSubview(deletebtn_);

  mediaArea_ = std::make_shared<kit::View>();
  content->addSubview(mediaArea_);

  commentbtn_ = makeImageButton(content, "g_comment");
  commentbtn_->addTarget([this](kit::Control&) { clickComment(); }, kit::ControlEvent::touchUpInside, this);
  praisebtn_ = makeImageButton(content, "g_dianzan");
  praisebtn_->addTarget([this](kit::Control&) { clickDianzan(); }, kit::ControlEvent::touchUpInside, this);

  addBottomLine();
}

// Removes every observation this cell made, including the finish observer that clickVideo adds for
// its player.
GrowCell::~GrowCell() { kit::NotificationCenter::defaultCenter().removeObserver(this); }

std::string GrowCell::heightWeightText(const kit::Row& record) {
  const std::string height = FuncPublic::objTostr(record.value("height"));
  const std::string weight = FuncPublic::objTostr(record.value("weight"));
  // The line is hidden only when both values parse to zero or less. A weight of "0" with a height
  // of "172" still shows the line, with the weight as 0. Empty or non-numeric values parse to 0.
  if (std::atoi(weight.c_str()) <= 0 && std::atoi(height.c_str()) < 1) return "";
  return "身高：" + height + "cm  体重：" + weight + "kg";
}

// Praises and comments are matched on growup_id against this record's id.
FeedPost GrowCell::read(const std::shared_ptr<kit::Row>& record) {
  const std::string recordId = record->text("id");
  return {.record = record,
          .praises = linkedRows(GrowPraise::entity(), kRecordKey, recordId),
          .comments = linkedRows(GrowComment::entity(), kRecordKey, recordId)};
}

// Example: with no height-and-weight line, 40 of text and no media or linked rows, the height is
// 38 + 40 + 6 + 27 = 111. Adding 100 of media adds 106, and 60 of linked rows adds 75.
GrowCell::Layout GrowCell::layout(const FeedPost& post, int flag, double width) {
  const kit::Row& record = *post.record;
  Layout layout;
  layout.textHeight =
      textHeight(FuncPublic::objTostr(record.value("content")), kRecordFontSize, recordColumnWidth(width));
  layout.mediaHeight = GrowCellMedia::height(record.value("piclist"), width);
  // The detail screen lists the comments itself.
  layout.linkedHeight = linkedHeight(post, flag == feedRow ? post.comments : std::vector<std::shared_ptr<kit::Row>>{});
  layout.height = recordContentTop(record) + layout.textHeight + kRecordGap + kBottomRowHeight;
  if (layout.mediaHeight > 0) layout.height += layout.mediaHeight + kRecordGap;
  if (layout.linkedHeight > 0) layout.height += layout.linkedHeight + 15;
  return layout;
}

std::size_t GrowCell::revision(const kit::Row& record) {
  // Folds the content and the height-and-weight text into the linked-row revision, so a change to
  // any of them gives a new value and a fresh layout.
  return linkedRevision(record, GrowModel::linkedRevision(record.text("id")))
      .add(FuncPublic::objTostr(record.value("content")))
      .add(heightWeightText(record))
      .value();
}

void GrowCell::loadDataInfo(const std::shared_ptr<kit::Row>& record, std::size_t ids) {
  const FeedPost read = GrowCell::read(record);
  // Reads and measures the record on every call; callers that already hold both use the
  // three-argument form.
  loadDataInfo(read, ids, layout(read, flag_, recordScreenWidth()));
}

// The positions here must follow layout's arithmetic step for step, or the views will not fit the
// height passed to finishRow.
void GrowCell::loadDataInfo(const FeedPost& post, std::size_t ids, const Layout& layout) {
  const kit::Row& record = *post.record;
  const double screen = recordScreenWidth();
  const double width = recordColumnWidth(screen);
  nameLabel_->setText(record.text("nickname"));
  feed_cell::loadImage(*avatar_, record.text("headpic"), FuncPublic::setUhead(record.value("sex")));
  timeLabel_->setText(FuncPublic::prettyDate(record.value("add_time")));

  heightWeightLabel_->setText(heightWeightText(record));
  const double top = recordContentTop(record);
  textLabel_->setText(FuncPublic::objTostr(record.value("content")));
  textLabel_->setFrame({kColumnX, top, width, layout.textHeight});
  double y = top + layout.textHeight + kRecordGap;

  // The delete button shows only on the current user's own records.
  deletebtn_->setHidden(record.text("account_id") != UserData::getUserID());

  // The area is cleared to zero height before filling and then sized to layout's media height.
  // fill's returned height is not used, because GrowCellMedia::height measures the same list with
  // the same layout.
  mediaArea_->setFrame({0, y, screen, 0});
  GrowCellMedia::fill(
      *mediaArea_, record.value("piclist"), screen, [this](int tile) { clickPhotoList(tile); },
      [this] { clickVideo(); });
  mediaArea_->setFrame({0, y, screen, layout.mediaHeight});
  if (layout.mediaHeight > 0) y += layout.mediaHeight + kRecordGap;

  // The time text is measured so delete can sit just after it: a time 80 wide puts delete at x
  // 152.
  const double timeWidth = timeLabel_->sizeThatFits({1e6, 20}).width;
  timeLabel_->setFrame({kColumnX, y, width, 20});
  deletebtn_->setFrame({timeWidth + 72, y, 40, 20});
  // Praise and comment sit at the column's right end, at x 300 and 330 when the column is 298
  // wide.
  praisebtn_->setFrame({width + 2, y, 30, 20});
  commentbtn_->setFrame({width + 32, y, 30, 20});

  // The linked block starts 27 below the top of the time row, the same gap layout counts.
  showLinked(post, flag_ == feedRow ? post.comments : std::vector<std::shared_ptr<kit::Row>>{},
             {kColumnX, y + kBottomRowHeight, width, 0});
  finishRow(post, ids, layout.height);
}

void GrowCell::clickComment() {
  // The comment button acts only in feed rows, and only when the owner has set a block.
  if (flag_ == feedRow && commentBlock_) commentBlock_();
}

void GrowCell::clickDianzan() {
  if (!mdic_) return;
  const std::int64_t recordId = mdic_->integer("id");
  // The request holds the cell weakly, so the cell can be freed or reused while the praise is
  // pending.
  std::weak_ptr<kit::View> weak = shared_from_this();
  PmrRequest::postUrl(FeedsApi::growPraise(recordId), viewController_.lock(),
                      [weak, recordId](const TrellHTTPResult& result) {
                        // A failed praise saves nothing and posts nothing.
                        if (!PmrRequest::isOK(result, nullptr)) return;
                        const UserData user = UserData::getUserData();
                        // The praise is stored locally as the current user, so the redraw and the
                        // notified screens can show it without another fetch.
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

void GrowCell::deletePost() {
  if (!mdic_) return;
  const std::int64_t recordId = mdic_->integer("id");
  // No progress HUD is shown. On success the record is removed from the local store and
  // GrowDelNotification carries its id.
  requestDeletion({.call = FeedsApi::growDelete(recordId),
                   .progressOwner = nullptr,
                   .forgetLocally = [recordId] { GrowModel::deleteByID(recordId); },
                   .deleted = GrowDelNotification});
}

void GrowCell::clickVideo() {
  const auto player = videoPlayer();
  const auto controller = viewController_.lock();
  // Needs both a player for this record and a live owning controller; without either the tap is
  // ignored.
  if (!player || !controller) return;
  auto& center = kit::NotificationCenter::defaultCenter();
  // The previous player's observer is removed first, so only one finish handler is ever
  // registered.
  if (moviePlayer_) center.removeObserver(this, kit::MoviePlayerPlaybackDidFinishNotification);
  moviePlayer_ = player;
  moviePlayer_->setMovieSourceType(kit::MovieSourceType::file);
  center.addObserver(
      this, kit::MoviePlayerPlaybackDidFinishNotification,
      [this](const kit::Notification&) { mediaPlayerPlaybackFinished(); }, moviePlayer_);
  controller->presentViewController(moviePlayer_, true);
}

void GrowCell::mediaPlayerPlaybackFinished() {
  // Dismisses only while the player is still presented and the controller still exists.
  if (const auto controller = viewController_.lock();
      controller && moviePlayer_ && moviePlayer_->presentingViewController()) {
    controller->dismissViewController(true);
  }
}
