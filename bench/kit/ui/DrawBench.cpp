// A full phone screen of text and pictures drawn through the view tree, as every frame is.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "kit/gfx/Image.h"
#include "kit/host/HeadlessHost.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/Window.h"

namespace {

// 20 labels down the left, 10 pictures down the right, on a white screen.
std::shared_ptr<kit::View> sampleScreen() {
  auto root = std::make_shared<kit::View>();
  root->setBackgroundColor(kit::Color::whiteColor());
  for (int i = 0; i < 20; ++i) {
    auto label = std::make_shared<kit::Label>(kit::Rect{12, 10.0 + i * 32, 250, 28});
    label->setText(i % 2 ? "小朋友们今天学习了画画 " + std::to_string(i) : "Morning class, week " + std::to_string(i));
    label->setFont(kit::Font::system(i % 3 ? 15 : 17));
    label->setTextColor(kit::Color::rgb(51, 51, 51));
    root->addSubview(label);
  }
  auto picture = kit::Image::filled(kit::Color::rgb(78, 157, 254), {80, 80}, 2);
  for (int i = 0; i < 10; ++i) {
    auto image = std::make_shared<kit::ImageView>(picture);
    image->setFrame({275, 10.0 + i * 64, 60, 60});
    image->setContentMode(kit::ContentMode::scaleAspectFill);
    image->setClipsToBounds(true);
    image->setCornerRadius(6);
    root->addSubview(image);
  }
  return root;
}

void BM_FullScreenFrame(benchmark::State& state) {
  kit::HeadlessHost host;
  host.window()->setRootView(sampleScreen());
  host.drawFrame();
  for (auto _ : state) {
    host.window()->setNeedsDisplayInWindow();
    benchmark::DoNotOptimize(host.drawFrameIfNeeded());
  }
}
BENCHMARK(BM_FullScreenFrame)->Unit(benchmark::kMillisecond);

// Nothing changed: the host checks and draws nothing.
void BM_IdleFrame(benchmark::State& state) {
  kit::HeadlessHost host;
  host.window()->setRootView(sampleScreen());
  host.drawFrame();
  for (auto _ : state) benchmark::DoNotOptimize(host.drawFrameIfNeeded());
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
