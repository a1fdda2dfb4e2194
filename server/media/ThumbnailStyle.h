#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace school {

// The resize suffixes the application asks the image host for, after "@" in an image path:
// "200h_200w_1e_2o" and "300h_300w_1e_2o" scale the image so that it covers the box (the shorter
// side meets the box), "100w_2o" scales it to a width. Images are never enlarged.
class ThumbnailStyle {
 public:
  static std::optional<ThumbnailStyle> named(std::string_view suffix);

  const std::string& name() const { return name_; }

  struct PixelSize {
    int width = 0;
    int height = 0;
  };
  PixelSize sizeFor(int width, int height) const;

 private:
  ThumbnailStyle(std::string name, int boxWidth, int boxHeight);

  std::string name_;
  int boxWidth_;
  int boxHeight_;  // 0: only the width counts
};

}  // namespace school
