// The growth feed of 200 cached records (photo grids, the height and weight line, rich-text
// comment lines, video stills) scrolled 30 points a frame and drawn at scale 2, every picture
// already in the image loader's memory. Rows are the feed's own cells, filled and measured as the
// feed does. Goal: at most 4 ms a frame on average. The reload figure is what taking in a page
// costs once the rows already shown have been measured.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/feeds/CachedGrowth.h"
#include "bench/kit/ui/FrameTimes.h"
#include "feeds/grow/GrowCell.h"
#include "kit/data/Row.h"
#include "kit/host/HeadlessHost.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"

namespace {

constexpr int recordCount = 200;
constexpr double stepPerFrame = 30;
// Enough frames to pass every record once: 200 records average about 250 points.
constexpr int framesPerRun = 2000;

// The feed's rows over the cached records, as the growth tab's table shows them.
class GrowthRows : public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  explicit GrowthRows(const std::vector<std::shared_ptr<kit::Row>>& records) : records_(records) {}

  int numberOfRowsInSection(kit::TableView&, int) override { return static_cast<int>(records_.size()); }

  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                            const kit::IndexPath& path) override {
    auto cell = std::static_pointer_cast<GrowCell>(table.dequeueReusableCell(GrowCell::reuseIdentifier));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::none);
    cell->loadDataInfo(record(path), static_cast<std::size_t>(path.row));
    return cell;
  }

  double heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
    measureCell_->loadDataInfo(record(path), static_cast<std::size_t>(path.row));
    return measureCell_->cellHeight();
  }

 private:
  const std::shared_ptr<kit::Row>& record(const kit::IndexPath& path) const {
    return records_.at(static_cast<std::size_t>(path.row));
  }

  const std::vector<std::shared_ptr<kit::Row>>& records_;
  std::shared_ptr<GrowCell> measureCell_ = std::make_shared<GrowCell>();
};

struct Feed {
  Feed() : rows(std::make_shared<GrowthRows>(growth.records())), table(std::make_shared<kit::TableView>()) {
    table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
    table->registerCell(GrowCell::reuseIdentifier, [] { return std::make_shared<GrowCell>(); });
    table->setDataSource(rows);
    table->setDelegate(rows);
    host.window()->setRootView(table);
    host.drawFrame();
  }
  // The cells go before the store that holds their records.
  ~Feed() { host.window()->setRootView(nullptr); }
  Feed(const Feed&) = delete;
  Feed& operator=(const Feed&) = delete;

  kit::HeadlessHost host;  // 375 x 667 at scale 2
  bench::CachedGrowth growth{recordCount};
  std::shared_ptr<GrowthRows> rows;
  std::shared_ptr<kit::TableView> table;
};

void BM_GrowFeedScrollFrame(benchmark::State& state) {
  Feed feed;
  bench::FrameTimes frames;
  for (auto _ : state) {
    frames.time(state, [&] {
      double y = feed.table->contentOffset().y + stepPerFrame;
      if (y > feed.table->maximumContentOffset().y) y = 0;
      feed.table->setContentOffset({0, y});
      benchmark::DoNotOptimize(feed.host.drawFrameIfNeeded());
    });
  }
  frames.report(state);
}
BENCHMARK(BM_GrowFeedScrollFrame)->Iterations(framesPerRun)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GrowFeedReload(benchmark::State& state) {
  Feed feed;
  bench::FrameTimes frames;
  for (auto _ : state) {
    frames.time(state, [&] {
      feed.table->reloadData();
      benchmark::DoNotOptimize(feed.host.drawFrameIfNeeded());
    });
  }
  frames.report(state);
}
BENCHMARK(BM_GrowFeedReload)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
