/*
 * Produces each seed video that the media folder lacks: a JPEG still of the first frame, then an
 * MP4 of 75 frames in which a ball bounces across a background drawn once per clip. makeMissing
 * walks the list and makeVideo orders the writes for one clip. encodeClip draws and appends the
 * frames, and drawFrame places the ball from each frame's time. The stop token is checked between
 * clips and before each frame.
 */
#include "server/seed/SeedVideos.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "kit/foundation/Log.h"
#include "kit/foundation/PosixError.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/gfx/TextLayout.h"
#include "kit/media/VideoEncoder.h"
#include "server/SchoolError.h"
#include "server/media/MediaFolder.h"

namespace school {
namespace {

constexpr double kStillQuality = 0.9;
constexpr double kBallRadius = 24;
constexpr double kGroundY = 280;
constexpr double kBouncesPerSecond = 1.5;

// Moves each channel toward 255 by the given share: at 0.6, red 100 becomes 100 + 155 × 0.6 = 193.
kit::Color lighter(kit::Color color, double amount) {
  return kit::Color::rgb(color.red + (255 - color.red) * amount, color.green + (255 - color.green) * amount,
                         color.blue + (255 - color.blue) * amount);
}

// What stays still: sky, grass and caption, drawn once per clip.
std::shared_ptr<kit::Image> drawBackground(const SeedPicture& video) {
  kit::Canvas canvas({SeedVideos::width, SeedVideos::height}, 1);
  canvas.clear(lighter(video.color, 0.6));
  canvas.fillRect({{0, kGroundY}, {SeedVideos::width, SeedVideos::height - kGroundY}}, kit::Color::rgb(90, 160, 80));
  kit::TextLayout caption(video.label, kit::Font::bold(24));
  caption.setColor(kit::Color::rgb(60, 60, 60));
  caption.setAlignment(kit::TextAlignment::center);
  canvas.drawText(caption, {{0, kGroundY + 24}, {SeedVideos::width, 40}});
  return canvas.snapshot();
}

std::shared_ptr<kit::Image> drawFrame(const kit::Image& background, kit::Color ballColor, double time) {
  kit::Canvas canvas({SeedVideos::width, SeedVideos::height}, 1);
  canvas.drawImage(background, {{0, 0}, {SeedVideos::width, SeedVideos::height}});
  // across runs from 0 to just under 1 over the clip, so the ball crosses left to right once. At
  // the last frame, time 74/25 = 2.96 s, across ≈ 0.987 and x ≈ 24 + 0.987 × 432 ≈ 450.
  const double across = std::fmod(time / SeedVideos::seconds, 1.0);
  // |sin(1.5πt)| returns to 0 every 2/3 s and peaks at 160 above the resting height. At t = 1/3 s
  // the ball's centre is at y = 280 − 24 − 160 = 96.
  const double height = std::abs(std::sin(time * kBouncesPerSecond * std::acos(-1.0))) * 160;
  canvas.fillCircle({kBallRadius + across * (SeedVideos::width - 2 * kBallRadius), kGroundY - kBallRadius - height},
                    kBallRadius, ballColor);
  return canvas.snapshot();
}

kit::Result<void> encodeClip(const std::filesystem::path& file, const SeedPicture& video, const kit::Image& background,
                             const std::stop_token& stop) {
  const auto encoder = KIT_TRY(kit::media::VideoEncoder::create(
      file, {SeedVideos::width, SeedVideos::height, SeedVideos::framesPerSecond, 1'000'000}));
  // 3 s × 25 fps rounds to 75 frames, timed 0, 0.04, … 2.96 s.
  const long frames = std::lround(SeedVideos::seconds * SeedVideos::framesPerSecond);
  for (long frame = 0; frame < frames; ++frame) {
    // Checking before each frame ends the clip within one frame of a stop request. makeMissing
    // neither logs nor lists this failure, because it sees that the stop was requested.
    if (stop.stop_requested()) return kit::failure(schoolError("stopped"));
    const auto picture = drawFrame(background, video.color, static_cast<double>(frame) / SeedVideos::framesPerSecond);
    KIT_TRY(encoder->append(*picture));
  }
  return encoder->finish();
}

// The clip goes in under a temporary name and is renamed once complete, so a clip that exists
// is whole.
kit::Result<void> makeVideo(const SeedPicture& video, MediaFolder& media, const std::stop_token& stop) {
  const auto file = KIT_TRY(media.placeFor(video.key));
  const auto background = drawBackground(video);
  if (!background) return kit::failure(schoolError("the clip's background could not be drawn"));
  // The still is frame 0, and it is written before any encoding starts.
  const auto still = drawFrame(*background, video.color, 0)->jpegData(kStillQuality);
  const std::string_view stillBytes(reinterpret_cast<const char*>(still.data()), still.size());
  KIT_TRY(media.write(SeedVideos::stillKeyOf(video.key), stillBytes));
  auto partial = file;
  partial += ".partial.mp4";
  KIT_TRY(encodeClip(partial, video, *background, stop));
  std::error_code error;
  // The encoder made the clip with the umask's mode; it is the owner's alone like the rest.
  std::filesystem::permissions(partial, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               error);
  // The rename happens only if setting the permissions worked. Either failure is returned as a
  // POSIX error.
  if (!error) std::filesystem::rename(partial, file, error);
  if (error) return kit::failure(kit::posixError(error));
  return {};
}

}  // namespace

std::string SeedVideos::stillKeyOf(const std::string& videoKey) {
  // replace_extension swaps or adds the extension: "clips/a.mp4" and "clips/a" both give
  // "clips/a.jpg".
  return std::filesystem::path(videoKey).replace_extension(".jpg").generic_string();
}

std::vector<std::string> SeedVideos::makeMissing(const std::vector<SeedPicture>& videos, MediaFolder& media,
                                                 std::stop_token stop) {
  std::vector<std::string> failed;
  for (const auto& video : videos) {
    if (stop.stop_requested()) break;
    const auto path = media.pathOf(video.key);
    // A key whose file exists is skipped. A key with no known path is still attempted, and any
    // failure from placeFor comes back through makeVideo.
    if (path && std::filesystem::exists(*path)) continue;
    // Failures after a stop are neither logged nor listed, so the answer names only clips that
    // failed on their own.
    if (const auto made = makeVideo(video, media, stop); !made && !stop.stop_requested()) {
      kit::log("school service: ", made.error().description);
      failed.push_back(video.key);
    }
  }
  return failed;
}

}  // namespace school
