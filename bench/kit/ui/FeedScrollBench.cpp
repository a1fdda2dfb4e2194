// A feed of nine-photo posts scrolled 30 points a frame and drawn at scale 2, once its pictures
// are cached, with the photos decoded at full size (argument 0) and at the smallest scale that
// covers their thumbnails (argument 1). Goal: at most 4 ms a frame on average and no frame over
// 16.7 ms; "decoded_MB" is what the cached photos cost in memory, "peak_resident_MB" the whole
// process at its largest while it scrolls (goal: under 80 MB).
#include <malloc.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/host/HeadlessHost.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"

namespace {

constexpr int postCount = 300;
constexpr int photoSide = 1080;  // pixels, as phones upload them
constexpr double thumbnailSide = 110;
constexpr double thumbnailGap = 5;
constexpr double textHeight = 50;
constexpr double stepPerFrame = 30;
constexpr int photoTag = 100;  // photo i has tag photoTag + i

// A photograph's worth of JPEG: gradients and blocks, so the decoder has real work.
kit::Data photoJpeg(int seed) {
  kit::Canvas canvas({photoSide, photoSide}, 1);
  for (int band = 0; band < 12; ++band) {
    const int shade = (seed * 37 + band * 19) % 200;
    canvas.fillRect({0, band * 90.0, photoSide, 90}, kit::Color::rgb(40 + shade / 2, 90 + shade / 3, 55 + shade));
    canvas.fillRect({band * 90.0, band * 90.0, 90, 90}, kit::Color::rgb(250 - shade, 200, shade));
  }
  return canvas.snapshot()->jpegData(0.85);
}

// The process's resident memory at its largest since the last resetPeakResident(), in MB; 0 when
// the kernel does not tell.
double peakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;  // given in kB
  }
  return 0;
}

// Starts the peak afresh from what is resident now, so that each argument reports its own peak and
// not what an earlier one left behind.
void resetPeakResident() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

class Posts : public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  explicit Posts(bool decodeCovering) {
    const int thumbnailPixels = static_cast<int>(thumbnailSide * kit::Device::screenScale());
    for (int i = 0; i < static_cast<int>(photos_.size()); ++i) {
      const kit::Data jpeg = photoJpeg(i);
      photos_[i] = decodeCovering ? kit::Image::fromDataCovering(jpeg, thumbnailPixels, thumbnailPixels)
                                  : kit::Image::fromData(jpeg);
      decodedBytes_ += static_cast<double>(photos_[i]->pixelWidth()) * photos_[i]->pixelHeight() * 4;
    }
  }

  double decodedMegabytes() const { return decodedBytes_ / (1 << 20); }

  int numberOfRowsInSection(kit::TableView&, int) override { return postCount; }
  double heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
    return textHeight + photoRows(path.row) * (thumbnailSide + thumbnailGap) + 10;
  }

  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                            const kit::IndexPath& path) override {
    auto cell = table.dequeueReusableCell("post");
    if (!cell) cell = makeCell();
    static_cast<kit::Label&>(*cell->contentView()->viewWithTag(1))
        .setText("王小明妈妈 · 今天的春游孩子们都很开心，谢谢老师们的照片 " + std::to_string(path.row));
    const int shown = photoCount(path.row);
    for (int i = 0; i < 9; ++i) {
      auto photo = std::static_pointer_cast<kit::ImageView>(cell->contentView()->viewWithTag(photoTag + i));
      photo->setHidden(i >= shown);
      photo->setImage(i < shown ? photos_[(path.row + i) % photos_.size()] : nullptr);
    }
    return cell;
  }

 private:
  // Posts of 9, 4, 6 and 1 photos in turn, as a class feed mixes them.
  static int photoCount(int row) { return std::array{9, 4, 6, 1}[row % 4]; }
  static int photoRows(int row) { return (photoCount(row) + 2) / 3; }

  static std::shared_ptr<kit::TableViewCell> makeCell() {
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::standard, "post");
    auto text = std::make_shared<kit::Label>(kit::Rect{10, 5, 355, textHeight - 10});
    text->setTag(1);
    text->setNumberOfLines(2);
    text->setFont(kit::Font::system(14));
    cell->contentView()->addSubview(text);
    for (int i = 0; i < 9; ++i) {
      auto photo = std::make_shared<kit::ImageView>(kit::Rect{10 + (i % 3) * (thumbnailSide + thumbnailGap),
                                                              textHeight + (i / 3) * (thumbnailSide + thumbnailGap),
                                                              thumbnailSide, thumbnailSide});
      photo->setTag(photoTag + i);
      photo->setContentMode(kit::ContentMode::scaleAspectFill);
      photo->setClipsToBounds(true);
      cell->contentView()->addSubview(photo);
    }
    return cell;
  }

  std::array<std::shared_ptr<kit::Image>, 9> photos_;
  double decodedBytes_ = 0;
};

void BM_FeedScrollFrame(benchmark::State& state) {
  kit::HeadlessHost host;  // 375 x 667 at scale 2
  auto posts = std::make_shared<Posts>(state.range(0) != 0);
  auto table = std::make_shared<kit::TableView>();
  table->setDataSource(posts);
  table->setDelegate(posts);
  host.window()->setRootView(table);
  host.drawFrame();

  bench::FrameTimes frames;
  resetPeakResident();
  for (auto _ : state) {
    frames.time(state, [&] {
      double y = table->contentOffset().y + stepPerFrame;
      if (y > table->maximumContentOffset().y) y = 0;
      table->setContentOffset({0, y});
      benchmark::DoNotOptimize(host.drawFrameIfNeeded());
    });
  }
  frames.report(state);
  state.counters["decoded_MB"] = posts->decodedMegabytes();
  state.counters["peak_resident_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_FeedScrollFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
