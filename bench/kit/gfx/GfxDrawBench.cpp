// One screen's worth of drawing through kit/gfx alone: what a frame of labels and pictures
// costs before any view tree is involved.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/gfx/TextLayout.h"

namespace {

// Draws 16 vertical bands on a square canvas at scale 1, encodes the snapshot as JPEG at quality
// 0.8 and decodes it again. With pixels = 400, each band is 25 wide and band i starts at x = i *
// 25. Red rises from 0 to 240 while green falls from 255 to 15.
std::shared_ptr<kit::Image> photo(int pixels) {
  kit::Canvas canvas({double(pixels), double(pixels)}, 1);
  for (int i = 0; i < 16; ++i) {
    canvas.fillRect({double(i * pixels / 16), 0, double(pixels / 16), double(pixels)},
                    kit::Color::rgb(i * 16, 255 - i * 16, 128));
  }
  return kit::Image::fromData(canvas.snapshot()->jpegData(0.8));
}

struct Screen {
  std::vector<kit::TextLayout> labels;
  std::vector<std::shared_ptr<kit::Image>> images;

  Screen() {
    for (int i = 0; i < 20; ++i) {
      // Odd rows get Chinese text and even rows mixed English and Chinese. The font is 17 points
      // when i is a multiple of 3, otherwise 15.
      kit::TextLayout label(i % 2 ? "幼儿园今日活动通知：请家长按时接送孩子 " + std::to_string(i)
                                  : "Growth record " + std::to_string(i) + " 成长记录",
                            kit::Font::system(i % 3 ? 15 : 17));
      label.setColor(kit::Color::rgb(62, 62, 62));
      labels.push_back(std::move(label));
    }
    // Photos alternate between 120 and 400 pixels a side, so the 60-point squares drawn later take
    // both sizes.
    for (int i = 0; i < 10; ++i) images.push_back(photo(i % 2 ? 120 : 400));
  }

  void draw(kit::Canvas& canvas) const {
    canvas.clear(kit::Color::whiteColor());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      // Labels are stacked 32 points apart from y = 10, so label 19 sits at y = 618.
      labels[i].draw(canvas, {80, 10 + 32.0 * double(i), 280, 24});
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
      // Each rounded clip is bracketed by save and restore so it does not narrow the clip used for
      // the next image.
      canvas.save();
      canvas.clipToRoundedRect({10, 10 + 64.0 * double(i), 60, 60}, 5);
      canvas.drawImage(*images[i], {10, 10 + 64.0 * double(i), 60, 60}, kit::ContentMode::scaleAspectFill);
      canvas.restore();
    }
  }
};

void BM_ScreenOfLabelsAndImages(benchmark::State& state) {
  Screen screen;
  kit::Canvas canvas({375, 667}, 2);
  // Drawing once before the loop keeps first-use costs out of the timed iterations.
  screen.draw(canvas);  // first layout and glyph caches
  for (auto _ : state) {
    screen.draw(canvas);
    benchmark::DoNotOptimize(canvas.pixelData());
  }
}
BENCHMARK(BM_ScreenOfLabelsAndImages)->Unit(benchmark::kMillisecond);

void BM_MeasureWrappedText(benchmark::State& state) {
  const std::string text = "幼儿园今日活动通知：请家长按时接送孩子，注意天气变化，为孩子准备好衣物。";
  double width = 200;
  for (auto _ : state) {
    // The layout is rebuilt on every iteration, so each measurement starts from a fresh
    // TextLayout.
    kit::TextLayout layout(text, kit::Font::system(15));
    layout.setNumberOfLines(0);
    benchmark::DoNotOptimize(layout.measure({width, 0}));
  }
}
BENCHMARK(BM_MeasureWrappedText)->Unit(benchmark::kMicrosecond);

void BM_DecodeJpeg(benchmark::State& state) {
  // The JPEG is encoded once outside the loop, so only the decode of the 1000-pixel image is
  // timed.
  const kit::Data jpeg = photo(1000)->jpegData(0.8);
  for (auto _ : state) benchmark::DoNotOptimize(kit::Image::fromData(jpeg));
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
