// The class circle's feed of 200 cached posts (photo grids, rich-text comment lines, video
// stills) scrolled 30 points a frame and drawn at scale 2, every picture already in the image
// loader's memory. Rows are the feed's own cells, filled and measured as the feed does. Goal: at
// most 4 ms a frame on average. The reload figure is what taking in a page costs once the
// rows already shown have been measured.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/feeds/CachedCircle.h"
#include "bench/kit/ui/FrameTimes.h"
#include "feeds/circle/GroupCell.h"
#include "feeds/circle/PostHeights.h"
#include "kit/data/Row.h"
#include "kit/host/HeadlessHost.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"

namespace {

constexpr int postCount = 200;
constexpr double stepPerFrame = 30;
// Enough frames to pass every post once: 200 posts average about 300 points.
constexpr int framesPerRun = 2000;

// The feed's rows over the cached posts, as the circle home's table shows them, each post's
// height measured once.
class CircleRows : public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  explicit CircleRows(const std::vector<std::shared_ptr<kit::Row>>& posts) : posts_(posts) {}

  int numberOfRowsInSection(kit::TableView&, int) override { return static_cast<int>(posts_.size()); }

  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                            const kit::IndexPath& path) override {
    auto cell = std::static_pointer_cast<GroupCell>(table.dequeueReusableCell(GroupCell::reuseIdentifier));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::none);
    cell->loadDataInfo(post(path), static_cast<std::size_t>(path.row));
    return cell;
  }

  double heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
    return heights_.heightOf(post(path), static_cast<std::size_t>(path.row));
  }

 private:
  const std::shared_ptr<kit::Row>& post(const kit::IndexPath& path) const {
    return posts_.at(static_cast<std::size_t>(path.row));
  }

  const std::vector<std::shared_ptr<kit::Row>>& posts_;
  PostHeights heights_;
};

struct Feed {
  Feed() : rows(std::make_shared<CircleRows>(circle.posts())), table(std::make_shared<kit::TableView>()) {
    table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
    table->registerCell(GroupCell::reuseIdentifier, [] { return std::make_shared<GroupCell>(); });
    table->setDataSource(rows);
    table->setDelegate(rows);
    host.window()->setRootView(table);
    host.drawFrame();
  }
  // The cells go before the store that holds their posts.
  ~Feed() { host.window()->setRootView(nullptr); }
  Feed(const Feed&) = delete;
  Feed& operator=(const Feed&) = delete;

  kit::HeadlessHost host;  // 375 x 667 at scale 2
  bench::CachedCircle circle{postCount};
  std::shared_ptr<CircleRows> rows;
  std::shared_ptr<kit::TableView> table;
};

void BM_GroupFeedScrollFrame(benchmark::State& state) {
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
BENCHMARK(BM_GroupFeedScrollFrame)->Iterations(framesPerRun)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GroupFeedReload(benchmark::State& state) {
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
BENCHMARK(BM_GroupFeedReload)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
