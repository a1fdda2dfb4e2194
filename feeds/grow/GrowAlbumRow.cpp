/*
 * Builds a whole album row view in one pass for a given width: the marker image, the day label,
 * the month-and-time label, the wrapped text, the media area and a vertical line. The parts are
 * stacked top to bottom, so each part's top depends on the heights above it. The text label
 * measures itself first, and PostMedia::fill then reports the media height that fixes the row's
 * total. The returned view's frame height is the row's height.
 */
#include "feeds/grow/GrowAlbumRow.h"

#include <string>

#include "core/helpers/FuncPublic.h"
#include "feeds/PostMedia.h"
#include "kit/data/Row.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace {

constexpr kit::Color kBrandColor = kit::Color::rgb(78, 157, 254);
// The day label, the text and the media layout's columnX all share this left edge, so they line
// up.
constexpr double kAlbumColumnX = 38;
constexpr double kTextTop = 38;
// The vertical line starts here and runs to the row's bottom, so its height is the row height
// minus this value.
constexpr double kLineTop = 32;

}  // namespace

// Each part's top comes from the one above it. With text 40 high, the media starts at 38 + 40 + 10
// = 88. With 120 of media, the row is 208 high and the line is 176.
std::shared_ptr<kit::View> GrowAlbumRow::build(const kit::Row& record, double width,
                                               const std::function<void(int)>& photoTapped,
                                               const std::function<void()>& videoTapped) {
  // This view is created with zero height and gets its final frame only once the media height is
  // known.
  auto row = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
  FuncPublic::createImageView(row, "g_jiaoya", {10, 12, 18, 21});
  const kit::Value addTime = record.value("add_time");
  FuncPublic::createLabel(row, FuncPublic::strToDate(addTime, "dd"), {kAlbumColumnX, 12, 30, 21}, 20, true,
                          kit::TextAlignment::left, 1, 0, kBrandColor);
  FuncPublic::createLabel(row, FuncPublic::strToDate(addTime, "MM月 HH:mm"), {68, 13, 100, 21}, 11, false,
                          kit::TextAlignment::left, 1, 0, kit::Color::rgb(160, 160, 160));

  const std::string content = FuncPublic::objTostr(record.value("content"));
  const double textWidth = width - 58;
  auto text = FuncPublic::createLabel(row, content, {kAlbumColumnX, kTextTop, textWidth, 0}, 15, false,
                                      kit::TextAlignment::left, 0, 0, kit::Color::rgb(88, 88, 88));
  // Empty content keeps the text height at 0, so the media starts at 48. Otherwise the label is
  // measured at the fixed width with an effectively unbounded height.
  const double textHeight = content.empty() ? 0 : text->sizeThatFits({textWidth, 1e6}).height;
  text->setFrame({kAlbumColumnX, kTextTop, textWidth, textHeight});

  const double mediaTop = kTextTop + textHeight + 10;
  auto media = std::make_shared<kit::View>(kit::Rect{0, mediaTop, width, 0});
  row->addSubview(media);
  // The tile side is a third of the width less 63, which is 104 on a 375-wide screen.
  const PostMediaLayout layout{
      .columnX = kAlbumColumnX, .tileSide = (width - 63) / 3, .maxTiles = 0, .gapUnderVideo = 6};
  const double mediaHeight = PostMedia::fill(*media, record.value("piclist"), width, layout, photoTapped, videoTapped);
  // The media view was created with zero height, so it is resized to the height fill reports.
  media->setFrame({0, mediaTop, width, mediaHeight});

  const double height = mediaTop + mediaHeight;
  auto line = std::make_shared<kit::ImageView>(kit::Image::named("line"));
  line->setFrame({19, kLineTop, 1, height - kLineTop});
  row->addSubview(line);
  row->setFrame({0, 0, width, height});
  return row;
}
