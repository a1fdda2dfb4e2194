// The growth feed of 200 cached records (photo grids, the height and weight line, rich-text
// comment lines, video stills) scrolled 30 points a frame and drawn at scale 2, every picture
// already in the image loader's memory. Rows are the feed's own cells, filled and measured as the
// feed does. Goal: at most 4 ms a frame on average. The reload figure is what taking in a page
// costs once the rows already shown have been measured.
#include <benchmark/benchmark.h>

#include "bench/feeds/CachedGrowth.h"
#include "bench/feeds/FeedFrames.h"
#include "feeds/grow/GrowCell.h"

namespace {

// 200 records average about 250 points: 2000 frames of 30 points pass every record once.
[[maybe_unused]] const bool registered = bench::registerFeedBenchmarks<GrowCell, bench::CachedGrowth>(
    "BM_GrowFeed", {.recordCount = 200, .framesPerRun = 2000, .stepPerFrame = 30});

}  // namespace

BENCHMARK_MAIN();
