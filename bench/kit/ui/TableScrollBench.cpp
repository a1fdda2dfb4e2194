// A 1,000-row table of label-and-image cells scrolled a step each frame and drawn at scale 2,
// as a person flicking through a long list sees it.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "kit/gfx/Image.h"
#include "kit/host/HeadlessHost.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"

namespace {

constexpr int rowCount = 1000;
constexpr double rowHeight = 64;
constexpr double stepPerFrame = 9;  // points per frame: a brisk scroll, new rows every few frames

class Rows : public kit::TableViewDataSource {
 public:
  Rows() : avatar_(kit::Image::filled(kit::Color::rgb(78, 157, 254), {44, 44}, 2)) {}

  int numberOfRowsInSection(kit::TableView&, int) override { return rowCount; }

  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table, const kit::IndexPath& path) override {
    auto cell = table.dequeueReusableCell("row");
    if (!cell) {
      cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::subtitle, "row");
      cell->textLabel()->setFont(kit::Font::system(15));
      cell->detailTextLabel()->setTextColor(kit::Color::rgb(160, 160, 160));
      cell->setAccessoryType(kit::TableViewCellAccessoryType::disclosureIndicator);
    }
    cell->imageView()->setImage(avatar_);
    cell->textLabel()->setText(path.row % 2 ? "小朋友们今天学习了画画 " + std::to_string(path.row)
                                            : "Morning class, row " + std::to_string(path.row));
    cell->detailTextLabel()->setText("2017-07-14 09:30 · 成长记录");
    return cell;
  }

 private:
  std::shared_ptr<kit::Image> avatar_;
};

struct ScrollingTable {
  ScrollingTable() {
    table->setRowHeight(rowHeight);
    table->setDataSource(rows);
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
  for (auto _ : state) screen.scrollOneFrame();
  state.counters["cells"] = static_cast<double>(screen.table->visibleCells().size());
}
BENCHMARK(BM_TableScrollFrame)->Unit(benchmark::kMillisecond);

// Nothing moved: no layout, no drawing.
void BM_TableIdleFrame(benchmark::State& state) {
  ScrollingTable screen;
  for (auto _ : state) benchmark::DoNotOptimize(screen.host.drawFrameIfNeeded());
}
BENCHMARK(BM_TableIdleFrame);

}  // namespace

BENCHMARK_MAIN();
