// The class circle's feed of 200 cached posts (photo grids, rich-text comment lines, video
// stills) scrolled 30 points a frame and drawn at scale 2, every picture already in the image
// loader's memory. Rows are the feed's own cells, filled and measured as the feed does. Goal: at
// most 4 ms a frame on average. The reload figure is what taking in a page costs once the
// rows already shown have been measured.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/feeds/CachedCircle.h"
#include "bench/feeds/FeedFrames.h"
#include "feeds/circle/GroupCell.h"
#include "kit/host/HeadlessHost.h"

namespace {

constexpr int postCount = 200;
constexpr double stepPerFrame = 30;
// Enough frames to pass every post once: 200 posts average about 300 points.
constexpr int framesPerRun = 2000;

struct Feed {
  kit::HeadlessHost host;  // 375 x 667 at scale 2
  bench::CachedCircle circle{postCount};
  std::shared_ptr<bench::FeedRows<GroupCell>> rows = std::make_shared<bench::FeedRows<GroupCell>>(circle.posts());
  bench::FeedFrames frames = bench::FeedFrames::of<GroupCell>(host, rows);
};

void BM_GroupFeedScrollFrame(benchmark::State& state) {
  Feed feed;
  feed.frames.scroll(state, stepPerFrame);
}
BENCHMARK(BM_GroupFeedScrollFrame)->Iterations(framesPerRun)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GroupFeedReload(benchmark::State& state) {
  Feed feed;
  feed.frames.reload(state);
}
BENCHMARK(BM_GroupFeedReload)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
