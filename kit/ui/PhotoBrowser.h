#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/ScrollView.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/photos/PictureLoader.h"

namespace kit {

class GestureRecognizer;
class Image;
class Label;
class PhotoBrowserPage;

// One photo to browse: an address, a picture in hand, or a file.
struct BrowserPhoto {
  std::string url;
  std::shared_ptr<Image> image;
  std::filesystem::path file;

  static BrowserPhoto fromUrl(std::string url) { return {std::move(url), nullptr, {}}; }
  static BrowserPhoto fromImage(std::shared_ptr<Image> image) { return {{}, std::move(image), {}}; }
  static BrowserPhoto fromFile(std::filesystem::path file) { return {{}, nullptr, std::move(file)}; }
};

// Photos full screen on black, presented modally: a swipe pages, a double tap zooms in about the
// tapped point and back out, a single tap closes. Photos are loaded when their page or a
// neighbour shows: addresses through the application's source of pictures by address, files off
// the main thread. Opening it ends any editing: nothing typed belongs over the photos, and the
// keyboard would stay drawn above them.
class PhotoBrowser final : public ViewController, public ScrollViewDelegate {
 public:
  PhotoBrowser(std::vector<BrowserPhoto> photos, std::size_t startIndex);

  std::size_t photoCount() const { return photos_.size(); }
  std::size_t currentIndex() const { return currentIndex_; }
  void setCurrentIndex(std::size_t index);
  std::shared_ptr<PhotoBrowserPage> page(std::size_t index) const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void scrollViewDidScroll(ScrollView& scrollView) override;

 private:
  void loadAround(std::size_t index);
  void load(std::size_t index);
  void showPosition();
  void close();
  void zoomCurrent(GestureRecognizer& doubleTap);

  std::vector<BrowserPhoto> photos_;
  std::size_t currentIndex_;
  std::vector<bool> requested_;
  std::shared_ptr<ScrollView> pager_;
  std::vector<std::shared_ptr<PhotoBrowserPage>> pages_;
  std::shared_ptr<Label> position_;
  PictureLoader fileLoader_{"kit.photo-browser"};
};

}  // namespace kit
