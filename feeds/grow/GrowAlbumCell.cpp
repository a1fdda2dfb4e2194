/*
 * Shows one growth-album record as a timeline cell: a day number and a month-and-time heading, the
 * text, and a grid of photos or a video under it, with a vertical line at the left. `layout`
 * measures the text and the media at a width, and `revision` hashes the content and the picture
 * list that `layout` reads. `show` places everything from that Layout, which must be made at the
 * same width. The column, top and width helpers serve both measuring and drawing, so the two
 * agree.
 */
#include "feeds/grow/GrowAlbumCell.h"

#include <string>
#include <utility>

#include "core/helpers/FuncPublic.h"
#include "feeds/PostMedia.h"
#include "kit/data/Row.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "widgets/RowRevision.h"
#include "widgets/WrappedText.h"

namespace {

constexpr kit::Color kBrandColor = kit::Color::rgb(78, 157, 254);
constexpr double kAlbumColumnX = 38;
constexpr double kTextTop = 38;
constexpr double kLineTop = 32;
constexpr double kAlbumFontSize = 15;

// The text starts at x 38 and leaves 20 on the right: a width of 375 gives 317.
double albumTextWidth(double width) { return width - 58; }

PostMediaLayout albumMediaLayout(double width) {
  // Three tiles across the spare width: a width of 375 gives tiles of (375 - 63) / 3 = 104.
  return {.columnX = kAlbumColumnX, .tileSide = (width - 63) / 3, .maxTiles = 0, .gapUnderVideo = 6};
}

// The content value is turned into a string, whatever its type.
std::string albumContent(const kit::Row& record) { return FuncPublic::objTostr(record.value("content")); }

}  // namespace

GrowAlbumCell::Layout GrowAlbumCell::layout(const kit::Row& record, double width) {
  Layout layout{.width = width};
  layout.textHeight = wrappedTextHeight(albumContent(record), kit::Font::system(kAlbumFontSize), albumTextWidth(width));
  layout.mediaHeight = PostMedia::height(record.value("piclist"), width, albumMediaLayout(width));
  // The text starts at 38, with 10 between it and the media; text 40 and media 104 give 192.
  layout.height = kTextTop + layout.textHeight + 10 + layout.mediaHeight;
  return layout;
}

std::size_t GrowAlbumCell::revision(const kit::Row& record) {
  // Both inputs that layout reads are hashed, so a new text or picture list gets a new layout.
  return RowRevision().add(albumContent(record)).add(record.value("piclist")).value();
}

GrowAlbumCell::GrowAlbumCell(std::string identifier)
    : kit::TableViewCell(kit::TableViewCellStyle::standard, std::move(identifier)) {
  const auto& content = contentView();
  FuncPublic::createImageView(content, "g_jiaoya", {10, 12, 18, 21});
  day_ = FuncPublic::createLabel(content, "", {kAlbumColumnX, 12, 30, 21}, 20, true, kit::TextAlignment::left, 1, 0,
                                 kBrandColor);
  monthAndTime_ = FuncPublic::createLabel(content, "", {68, 13, 100, 21}, 11, false, kit::TextAlignment::left, 1, 0,
                                          kit::Color::rgb(160, 160, 160));
  text_ = FuncPublic::createLabel(content, "", {kAlbumColumnX, kTextTop, 0, 0}, kAlbumFontSize, false,
                                  kit::TextAlignment::left, 0, 0, kit::Color::rgb(88, 88, 88));
  media_ = std::make_shared<kit::View>();
  content->addSubview(media_);
  line_ = std::make_shared<kit::ImageView>(kit::Image::named("line"));
  content->addSubview(line_);
}

void GrowAlbumCell::show(const kit::Row& record, const Layout& layout, std::function<void(int tile)> photoTapped,
                         std::function<void()> videoTapped) {
  const double width = layout.width;
  const kit::Value addTime = record.value("add_time");
  day_->setText(FuncPublic::strToDate(addTime, "dd"));
  monthAndTime_->setText(FuncPublic::strToDate(addTime, "MM月 HH:mm"));

  text_->setText(albumContent(record));
  text_->setFrame({kAlbumColumnX, kTextTop, albumTextWidth(width), layout.textHeight});

  // The same sum layout used for the height, so the media fills to the bottom of the cell.
  const double mediaTop = kTextTop + layout.textHeight + 10;
  // The media view has the row's width and the right top while fill runs; its height is set from
  // the layout afterwards.
  media_->setFrame({0, mediaTop, width, 0});
  PostMedia::fill(*media_, record.value("piclist"), width, albumMediaLayout(width), photoTapped, videoTapped);
  media_->setFrame({0, mediaTop, width, layout.mediaHeight});

  // The line starts at 32, under the heading, and runs to the cell's bottom.
  line_->setFrame({19, kLineTop, 1, layout.height - kLineTop});
  // The cell sets its own frame to the layout's size.
  setFrame({0, 0, width, layout.height});
}
