// Draws every bundle image at scale 2 into a folder as "<name>@2x.png", and lists the names in
// NAMES.txt there, one a line.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "kit/foundation/Files.h"
#include "kit/gfx/Image.h"
#include "kit/gfx/PngCodec.h"
#include "tools/bundle-images/Catalogue.h"

namespace {

constexpr double kScale = 2;
constexpr std::string_view kRetinaSuffix = "@2x";

// A launch image's name may already carry the scale ("Default-568h@2x").
std::string fileNameFor(const std::string& name) {
  return name.ends_with(kRetinaSuffix) ? name + ".png" : name + std::string(kRetinaSuffix) + ".png";
}

bool writeImage(const bundle_images::BundleImage& image, const std::filesystem::path& folder) {
  kit::Canvas canvas(image.size, kScale);
  image.draw(canvas);
  const std::filesystem::path file = folder / fileNameFor(image.name);
  // Unfiltered: every start decodes these, and so they decode in half the time.
  const kit::Data png = kit::encodeUnfilteredPng(canvas.snapshot()->surface());
  if (png.empty()) {
    std::cerr << "bundle-images: cannot encode " << file << "\n";
    return false;
  }
  constexpr auto readable = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                            std::filesystem::perms::group_read | std::filesystem::perms::others_read;
  if (const auto written = kit::writeFileAtomically(file, png, readable); !written) {
    std::cerr << "bundle-images: " << written.error().description << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bundle-images <output folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "bundle-images: cannot make " << folder << ": " << error.message() << "\n";
    return 1;
  }

  std::ofstream names(folder / "NAMES.txt", std::ios::trunc);
  for (const bundle_images::BundleImage& image : bundle_images::allBundleImages()) {
    if (!writeImage(image, folder)) return 1;
    names << image.name << "\n";
  }
  names.close();
  if (!names) {
    std::cerr << "bundle-images: cannot write " << folder / "NAMES.txt"
              << "\n";
    return 1;
  }
  return 0;
}
