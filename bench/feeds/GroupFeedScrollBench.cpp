// The class circle's feed of 200 cached posts (photo grids, rich-text comment lines, video
// stills) scrolled 30 points a frame and drawn at scale 2, every picture already in the image
// loader's memory. Rows are the feed's own cells, filled and measured as the feed does. Goal: at
// most 4 ms a frame on average. The reload figure is what taking in a page costs once the
// rows already shown have been measured.
#include <benchmark/benchmark.h>

#include "bench/feeds/CachedCircle.h"
#include "bench/feeds/FeedFrames.h"
#include "feeds/circle/GroupCell.h"

namespace {

// 200 posts average about 300 points: 2000 frames of 30 points pass every post once.
[[maybe_unused]] const bool registered = bench::registerFeedBenchmarks<GroupCell, bench::CachedCircle>(
    "BM_GroupFeed", {.recordCount = 200, .framesPerRun = 2000, .stepPerFrame = 30});

}  // namespace

BENCHMARK_MAIN();
