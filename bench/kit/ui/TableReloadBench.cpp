// A reload of 2,000 chat rows whose heights come from measuring their text, as a conversation
// screen's are: every row measured (argument 0), or an estimate standing in for the rows not yet
// shown (argument 1). Goal: under 16 ms a reload.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "kit/host/HeadlessHost.h"
#include "kit/ui/Label.h"
#include "kit/ui/RichTextLabel.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"

namespace {

constexpr int messageCount = 2000;
constexpr double bubbleWidth = 240;
// This is added to each measured text height and subtracted again when sizing the label, which
// sits 12 points down.
constexpr double bubblePadding = 24;

// Each text is built once in the constructor, but row heights are measured again on every call to
// heightForRowAtIndexPath, so a reload pays for text measurement.
class Messages : public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  Messages() {
    for (int row = 0; row < messageCount; ++row) {
      kit::AttributedText text;
      // Rows where row % 3 is not zero get short Chinese text with an emoji. Rows 0, 3, 6 and so
      // on get one longer English sentence.
      text.append(row % 3 ? "好的，明天早上八点在幼儿园门口集合 😀 第 " + std::to_string(row) + " 条"
                          : "See you tomorrow! Please bring the permission slip and a water bottle for the trip.");
      texts_.push_back(std::move(text));
    }
  }

  int numberOfRowsInSection(kit::TableView&, int) override { return messageCount; }
  double heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
    return kit::RichTextLabel::heightForText(texts_[path.row], font_, bubbleWidth) + bubblePadding;
  }

  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                            const kit::IndexPath& path) override {
    auto cell = table.dequeueReusableCell("message");
    // A cell is built only when none can be reused, and its label is found again later by tag 1.
    if (!cell) {
      cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::standard, "message");
      auto label = std::make_shared<kit::RichTextLabel>();
      label->setFont(font_);
      label->setTag(1);
      cell->contentView()->addSubview(label);
    }
    auto label = std::static_pointer_cast<kit::RichTextLabel>(cell->contentView()->viewWithTag(1));
    // The label's height is taken from the table's own rect for the row, less the padding.
    label->setFrame({12, 12, bubbleWidth, table.rectForRowAtIndexPath(path).height() - bubblePadding});
    label->setAttributedText(texts_[path.row]);
    return cell;
  }

 private:
  kit::Font font_ = kit::Font::system(15);
  std::vector<kit::AttributedText> texts_;
};

void BM_TableReload2000Rows(benchmark::State& state) {
  kit::HeadlessHost host;
  auto messages = std::make_shared<Messages>();
  auto table = std::make_shared<kit::TableView>();
  // Argument 1 sets a 44-point estimate for rows not yet shown.
  if (state.range(0) != 0) table->setEstimatedRowHeight(44);
  table->setDataSource(messages);
  table->setDelegate(messages);
  host.window()->setRootView(table);
  // The first frame is drawn before the loop, so only the reloads are timed.
  host.drawFrame();
  for (auto _ : state) {
    table->reloadData();
    // Forcing layout after each reload keeps the reload's layout work inside the timed iteration.
    table->layoutIfNeeded();
  }
  state.counters["cells"] = static_cast<double>(table->visibleCells().size());
}
BENCHMARK(BM_TableReload2000Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
