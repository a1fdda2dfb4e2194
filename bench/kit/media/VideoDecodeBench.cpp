// The movie player's work per frame: decode the next frame of a 15-second 720p clip and draw it
// full screen. Goal: under a third of the frame interval (25 fps: 13.3 ms) on one core, so
// playback never falls behind real time. The clip is made by the encoder when the run starts.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/media/VideoDecoder.h"
#include "kit/media/VideoEncoder.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFramesPerSecond = 25;
constexpr int kSeconds = 15;

// Moving bars and a moving disc, so every frame differs as a filmed one would.
std::shared_ptr<kit::Image> drawFrame(int frame) {
  kit::Canvas canvas({kWidth, kHeight}, 1);
  const double shift = frame * 8.0;
  for (int bar = -1; bar < 16; ++bar) {
    const double x = std::fmod(shift, kWidth / 16.0) + bar * kWidth / 16.0;
    canvas.fillRect({x, 0, kWidth / 16.0, kHeight}, kit::Color::rgb(bar * 15 % 256, 255 - bar * 15 % 256, 120));
  }
  canvas.fillCircle({std::fmod(frame * 10.0, kWidth), kHeight / 2.0}, 90, kit::Color::whiteColor());
  return canvas.snapshot();
}

// The clip, written once per run into a temporary folder and removed at exit.
class Clip {
 public:
  Clip() : path_(std::filesystem::temp_directory_path() / ("pomaru-bench-" + std::to_string(::getpid()) + ".mp4")) {
    auto encoder = kit::media::VideoEncoder::create(path_, {kWidth, kHeight, kFramesPerSecond, 4'000'000});
    if (!encoder) std::abort();
    for (int frame = 0; frame < kSeconds * kFramesPerSecond; ++frame) {
      if (!(*encoder)->append(*drawFrame(frame))) std::abort();
    }
    if (!(*encoder)->finish()) std::abort();
  }
  ~Clip() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const Clip& clip() {
  static const Clip made;
  return made;
}

void BM_DecodeAndDrawFrame720p(benchmark::State& state) {
  kit::Canvas screen({375, 667}, 2);
  auto decoder = kit::media::VideoDecoder::open(clip().path().string());
  if (!decoder) {
    state.SkipWithError("the clip does not open");
    return;
  }
  for (auto _ : state) {
    auto frame = (*decoder)->nextFrame();
    if (frame && !frame->has_value()) {
      state.PauseTiming();
      decoder = kit::media::VideoDecoder::open(clip().path().string());
      frame = (*decoder)->nextFrame();
      state.ResumeTiming();
    }
    if (!frame || !frame->has_value()) {
      state.SkipWithError("a frame did not decode");
      return;
    }
    screen.clear(kit::Color::blackColor());
    screen.drawImage(*(*frame)->image, {0, 0, 375, 667}, kit::ContentMode::scaleAspectFit);
    benchmark::DoNotOptimize(screen.pixelData());
  }
  state.counters["budget_ms"] = 1000.0 / kFramesPerSecond / 3;
}
BENCHMARK(BM_DecodeAndDrawFrame720p)->Unit(benchmark::kMillisecond)->Iterations(kSeconds* kFramesPerSecond);

}  // namespace

BENCHMARK_MAIN();
