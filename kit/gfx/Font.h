#pragma once

namespace kit {

// The system font at a size in points, regular or bold. A small value: the Pango description
// behind it is cached per thread by (size, weight), so copying fonts around costs nothing.
class Font {
 public:
  Font() = default;  // the system font at 17 points, as the platform's default label font
  static Font system(double size);
  static Font bold(double size);

  double pointSize() const { return size_; }
  bool isBold() const { return bold_; }
  Font withSize(double size) const { return {size, bold_}; }

  // Metrics of the font face, in points. The descender is negative (below the baseline), as the
  // platform reports it; lineHeight is the distance between baselines of two lines.
  double ascender() const;
  double descender() const;
  double lineHeight() const;

  friend bool operator==(const Font&, const Font&) = default;

 private:
  Font(double size, bool bold) : size_(size), bold_(bold) {}

  double size_ = 17;
  bool bold_ = false;
};

}  // namespace kit
