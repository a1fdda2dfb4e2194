// The growth feed of 200 cached records (photo grids, the height and weight line, rich-text
// comment lines, video stills) scrolled 30 points a frame and drawn at scale 2, every picture
// already in the image loader's memory. Rows are the feed's own cells, filled and measured as the
// feed does. Goal: at most 4 ms a frame on average. The reload figure is what taking in a page
// costs once the rows already shown have been measured.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/feeds/CachedGrowth.h"
#include "bench/feeds/FeedFrames.h"
#include "feeds/grow/GrowCell.h"
#include "kit/host/HeadlessHost.h"

namespace {

constexpr int recordCount = 200;
constexpr double stepPerFrame = 30;
// Enough frames to pass every record once: 200 records average about 250 points.
constexpr int framesPerRun = 2000;

struct Feed {
  kit::HeadlessHost host;  // 375 x 667 at scale 2
  bench::CachedGrowth growth{recordCount};
  std::shared_ptr<bench::FeedRows<GrowCell>> rows = std::make_shared<bench::FeedRows<GrowCell>>(growth.records());
  bench::FeedFrames frames = bench::FeedFrames::of<GrowCell>(host, rows);
};

void BM_GrowFeedScrollFrame(benchmark::State& state) {
  Feed feed;
  feed.frames.scroll(state, stepPerFrame);
}
BENCHMARK(BM_GrowFeedScrollFrame)->Iterations(framesPerRun)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GrowFeedReload(benchmark::State& state) {
  Feed feed;
  feed.frames.reload(state);
}
BENCHMARK(BM_GrowFeedReload)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
