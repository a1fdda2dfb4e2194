/*
 * Puts a feed table at the root of a headless window and times its frames. The constructor wires
 * the cells, data source and delegate and draws once. scroll and reload each time one change plus
 * a redraw per benchmark iteration, and the destructor empties the root.
 */
#include "bench/feeds/FeedFrames.h"

#include <utility>

#include "bench/kit/ui/FrameTimes.h"
#include "kit/ui/Window.h"

namespace bench {

FeedFrames::FeedFrames(kit::HeadlessHost& host, std::shared_ptr<kit::TableViewDataSource> source,
                       std::shared_ptr<kit::TableViewDelegate> delegate, const std::string& identifier,
                       kit::TableView::CellFactory factory)
    : host_(&host), table_(std::make_shared<kit::TableView>()) {
  table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  table_->registerCell(identifier, std::move(factory));
  table_->setDataSource(std::move(source));
  table_->setDelegate(std::move(delegate));
  host_->window()->setRootView(table_);
  host_->drawFrame();
}

FeedFrames::~FeedFrames() { host_->window()->setRootView(nullptr); }

void FeedFrames::scroll(benchmark::State& state, double step) {
  FrameTimes frames;
  for (auto _ : state) {
    frames.time(state, [&] {
      double y = table_->contentOffset().y + step;
      // Wraps to the top rather than clamping. With a maximum of 5000, 4990 + 30 gives 5020, which
      // becomes 0.
      if (y > table_->maximumContentOffset().y) y = 0;
      table_->setContentOffset({0, y});
      // Keeps the draw's result in use, so it stays inside the timed frame.
      benchmark::DoNotOptimize(host_->drawFrameIfNeeded());
    });
  }
  frames.report(state);
}

void FeedFrames::reload(benchmark::State& state) {
  FrameTimes frames;
  for (auto _ : state) {
    frames.time(state, [&] {
      table_->reloadData();
      benchmark::DoNotOptimize(host_->drawFrameIfNeeded());
    });
  }
  frames.report(state);
}

}  // namespace bench
