// A 1,000-row table of label-and-image cells of varied heights and pictures scrolled a step each
// frame and drawn at scale 2, as a person flicking through a long list sees it; and the same with
// rich-text comment rows of measured heights under a refresh header and a load-more footer, as
// the feeds are. Each reports the mean frame and the 99th percentile.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "kit/gfx/Image.h"
#include "kit/host/HeadlessHost.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/RichTextLabel.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"

namespace {

constexpr int rowCount = 1000;
constexpr double stepPerFrame = 9;  // points per frame: a brisk scroll, new rows every few frames

// Rows of four heights, with pictures of four sizes and colours, some larger than they show.
class Rows : public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  Rows()
      : avatars_{kit::Image::filled(kit::Color::rgb(78, 157, 254), {44, 44}, 2),
                 kit::Image::filled(kit::Color::rgb(254, 157, 78), {120, 90}, 2),
                 kit::Image::filled(kit::Color::rgb(90, 200, 120), {30, 30}, 2),
                 kit::Image::filled(kit::Color::rgb(200, 90, 160), {300, 300}, 1)} {}

  int numberOfRowsInSection(kit::TableView&, int) override { return rowCount; }
  double heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
    return std::array{64.0, 88.0, 52.0, 120.0}[path.row % 4];
  }

  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                            const kit::IndexPath& path) override {
    auto cell = table.dequeueReusableCell("row");
    if (!cell) {
      cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::subtitle, "row");
      cell->textLabel()->setFont(kit::Font::system(15));
      cell->detailTextLabel()->setTextColor(kit::Color::rgb(160, 160, 160));
      cell->setAccessoryType(kit::TableViewCellAccessoryType::disclosureIndicator);
    }
    cell->imageView()->setImage(avatars_[(path.row / 3) % avatars_.size()]);
    cell->textLabel()->setText(path.row % 2 ? "小朋友们今天学习了画画 " + std::to_string(path.row)
                                            : "Morning class, row " + std::to_string(path.row));
    cell->detailTextLabel()->setText("2017-07-14 09:30 · 成长记录");
    return cell;
  }

 private:
  std::array<std::shared_ptr<kit::Image>, 4> avatars_;
};

struct ScrollingTable {
  ScrollingTable() {
    table->setDataSource(rows);
    table->setDelegate(rows);
    host.window()->setRootView(table);
    host.drawFrame();  // first layout, cells and glyph caches
  }

  // One frame: the content moves a step (back to the top at the end) and is drawn.
  void scrollOneFrame() {
    double y = table->contentOffset().y + stepPerFrame;
    if (y > table->maximumContentOffset().y) y = 0;
    table->setContentOffset({0, y});
    benchmark::DoNotOptimize(host.drawFrameIfNeeded());
  }

  kit::HeadlessHost host;  // 375 x 667 at scale 2
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
  std::shared_ptr<kit::TableView> table = std::make_shared<kit::TableView>();
};

void BM_TableScrollFrame(benchmark::State& state) {
  ScrollingTable screen;
  bench::FrameTimes frames;
  for (auto _ : state) frames.time(state, [&] { screen.scrollOneFrame(); });
  frames.report(state);
  state.counters["cells"] = static_cast<double>(screen.table->visibleCells().size());
}
BENCHMARK(BM_TableScrollFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Nothing moved: no layout, no drawing.
void BM_TableIdleFrame(benchmark::State& state) {
  ScrollingTable screen;
  for (auto _ : state) benchmark::DoNotOptimize(screen.host.drawFrameIfNeeded());
}
BENCHMARK(BM_TableIdleFrame);

// Comment lines: tappable names in colour, a reply word, text with emoji; each row as high as
// its text measures.
class CommentRows : public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  static constexpr double labelWidth = 355;
  static constexpr int labelTag = 17;

  CommentRows() {
    const kit::Font font = kit::Font::system(13);
    for (int row = 0; row < rowCount; ++row) {
      texts_.push_back(comment(row));
      heights_.push_back(kit::RichTextLabel::heightForText(texts_.back(), font, labelWidth) + 10);
    }
  }

  int numberOfRowsInSection(kit::TableView&, int) override { return rowCount; }
  double heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override { return heights_[path.row]; }

  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                            const kit::IndexPath& path) override {
    auto cell = table.dequeueReusableCell("comment");
    if (!cell) {
      cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::standard, "comment");
      auto label = std::make_shared<kit::RichTextLabel>();
      label->setFont(kit::Font::system(13));
      label->setTag(labelTag);
      cell->contentView()->addSubview(label);
    }
    auto label = std::static_pointer_cast<kit::RichTextLabel>(cell->contentView()->viewWithTag(labelTag));
    label->setFrame({10, 5, labelWidth, heights_[path.row] - 10});
    label->setAttributedText(texts_[path.row]);
    return cell;
  }

 private:
  static kit::AttributedText comment(int row) {
    const kit::Color nameColor = kit::Color::rgb(80, 110, 160);
    kit::AttributedText text;
    text.appendLink(row % 3 ? "王小明妈妈" : "Anna", kit::Value(row), nameColor);
    if (row % 2) text.append(" 回复 ").appendLink("李老师", kit::Value(row + 1), nameColor);
    text.append(" : ");
    text.append(row % 4 ? "今天的手工课孩子们都很开心 😀👍 谢谢老师们的用心安排，第 " + std::to_string(row) + " 条"
                        : "Thanks for the photos from the spring outing!");
    return text;
  }

  std::vector<kit::AttributedText> texts_;
  std::vector<double> heights_;
};

struct RefreshingCommentTable {
  RefreshingCommentTable() {
    table->setDataSource(rows);
    table->setDelegate(rows);
    kit::RefreshHeader::install(*table, [] {});
    kit::RefreshFooter::install(*table, [] {});
    host.window()->setRootView(table);
    host.drawFrame();
  }

  void scrollOneFrame() {
    double y = table->contentOffset().y + stepPerFrame;
    if (y > table->maximumContentOffset().y) y = 0;
    table->setContentOffset({0, y});
    benchmark::DoNotOptimize(host.drawFrameIfNeeded());
  }

  kit::HeadlessHost host;
  std::shared_ptr<CommentRows> rows = std::make_shared<CommentRows>();
  std::shared_ptr<kit::TableView> table = std::make_shared<kit::TableView>();
};

// Goal: at most 4 ms a frame, as the plain table.
void BM_RefreshingRichTextTableScrollFrame(benchmark::State& state) {
  RefreshingCommentTable screen;
  bench::FrameTimes frames;
  for (auto _ : state) frames.time(state, [&] { screen.scrollOneFrame(); });
  frames.report(state);
  state.counters["cells"] = static_cast<double>(screen.table->visibleCells().size());
}
BENCHMARK(BM_RefreshingRichTextTableScrollFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
