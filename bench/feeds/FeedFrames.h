#pragma once

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "feeds/FeedPostCell.h"
#include "kit/data/Row.h"
#include "kit/foundation/Device.h"
#include "kit/host/HeadlessHost.h"
#include "kit/ui/TableView.h"

namespace bench {

// A feed's rows of `Cell` posts over cached records, filled and measured as the feeds do: each
// record laid out once from its data, the cells reused.
template <class Cell>
class FeedRows : public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  explicit FeedRows(const std::vector<std::shared_ptr<kit::Row>>& records) : records_(records) {}

  int numberOfRowsInSection(kit::TableView&, int) override { return static_cast<int>(records_.size()); }

  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                            const kit::IndexPath& path) override {
    auto cell = std::static_pointer_cast<Cell>(table.dequeueReusableCell(Cell::reuseIdentifier));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::none);
    const FeedPost read = Cell::read(record(path));
    cell->loadDataInfo(read, static_cast<std::size_t>(path.row), layouts_.of(read, kit::Device::screenWidth()));
    return cell;
  }

  double heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
    return layouts_.of(record(path), kit::Device::screenWidth()).height;
  }

 private:
  const std::shared_ptr<kit::Row>& record(const kit::IndexPath& path) const {
    return records_.at(static_cast<std::size_t>(path.row));
  }

  const std::vector<std::shared_ptr<kit::Row>>& records_;
  FeedRowLayouts<Cell> layouts_;
};

// A feed's table over `rows` in the root of a headless window (375 x 667 at scale 2), its cells of
// the class `Cell` registered under `Cell::reuseIdentifier`, drawn once. Declare it after what
// holds the rows' records: it takes its cells out of the window before those go.
class FeedFrames {
 public:
  template <class Cell, class Rows>
  static FeedFrames of(kit::HeadlessHost& host, const std::shared_ptr<Rows>& rows) {
    return FeedFrames(host, rows, rows, Cell::reuseIdentifier, [] { return std::make_shared<Cell>(); });
  }
  ~FeedFrames();
  FeedFrames(const FeedFrames&) = delete;
  FeedFrames& operator=(const FeedFrames&) = delete;

  // A frame per iteration: the table scrolled `step` points further (back to the top past its end)
  // and drawn.
  void scroll(benchmark::State& state, double step);
  // A frame per iteration: the table reloaded and drawn.
  void reload(benchmark::State& state);

 private:
  FeedFrames(kit::HeadlessHost& host, std::shared_ptr<kit::TableViewDataSource> source,
             std::shared_ptr<kit::TableViewDelegate> delegate, const std::string& identifier,
             kit::TableView::CellFactory factory);

  kit::HeadlessHost* host_;
  std::shared_ptr<kit::TableView> table_;
};

// A cached feed of `Cell` rows over the records of `Records` (CachedCircle, CachedGrowth), in a
// headless window, ready to scroll or reload.
template <class Cell, class Records>
struct CachedFeed {
  explicit CachedFeed(int recordCount) : records(recordCount) {}

  kit::HeadlessHost host;  // 375 x 667 at scale 2
  Records records;
  std::shared_ptr<FeedRows<Cell>> rows = std::make_shared<FeedRows<Cell>>(records.records());
  FeedFrames frames = FeedFrames::of<Cell>(host, rows);
};

struct FeedBenchmarkSizes {
  int recordCount = 200;
  // Enough frames to pass every record once.
  int framesPerRun = 2000;
  double stepPerFrame = 30;
};

// Registers `<name>ScrollFrame`, a frame per iteration of the cached feed scrolled, and
// `<name>Reload`, a frame per iteration of it reloaded, both timed in milliseconds. Answers true,
// for a registration at namespace scope.
template <class Cell, class Records>
bool registerFeedBenchmarks(const std::string& name, FeedBenchmarkSizes sizes) {
  benchmark::RegisterBenchmark((name + "ScrollFrame").c_str(),
                               [sizes](benchmark::State& state) {
                                 CachedFeed<Cell, Records> feed(sizes.recordCount);
                                 feed.frames.scroll(state, sizes.stepPerFrame);
                               })
      ->Iterations(sizes.framesPerRun)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((name + "Reload").c_str(),
                               [sizes](benchmark::State& state) {
                                 CachedFeed<Cell, Records> feed(sizes.recordCount);
                                 feed.frames.reload(state);
                               })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}

}  // namespace bench
