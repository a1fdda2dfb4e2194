/*
 * Computes a flow layout in one pass over the sections, stacking each section's header, leading
 * inset, lines of items, trailing inset and footer along the scrolling axis. The Axis helper lets
 * the same code serve both scroll directions by swapping width and height and the inset sides.
 * Each setter stores its value and asks the attached grid to invalidate, so layout is computed
 * again later. The queries read only the stored frames and line records, and forEachItemIn uses
 * the ordered line starts to jump to the lines that meet a rectangle.
 */
#include "kit/ui/CollectionViewFlowLayout.h"

#include <algorithm>

#include "kit/ui/CollectionView.h"

namespace kit {
namespace {

// Items that overrun the line by less than this still fit: widths like (W - 20) / 3 add up to
// a hair more than W - 20.
constexpr double fitTolerance = 0.001;

// The two directions of a flow: along the scrolling, and across it.
struct Axis {
  bool vertical;

  // Across is the width for a vertical grid, the way a line fills. Along is the height, the way
  // lines stack.
  double across(Size s) const { return vertical ? s.width : s.height; }
  double along(Size s) const { return vertical ? s.height : s.width; }
  Rect rect(double acrossAt, double alongAt, double acrossSize, double alongSize) const {
    return vertical ? Rect{acrossAt, alongAt, acrossSize, alongSize} : Rect{alongAt, acrossAt, alongSize, acrossSize};
  }
  // For a vertical grid, before/after are top/bottom and leading/trailing are left/right; a
  // horizontal grid swaps them.
  double before(const EdgeInsets& e) const { return vertical ? e.top : e.left; }
  double after(const EdgeInsets& e) const { return vertical ? e.bottom : e.right; }
  double leading(const EdgeInsets& e) const { return vertical ? e.left : e.top; }
  double trailing(const EdgeInsets& e) const { return vertical ? e.right : e.bottom; }
};

// One section's spacings and header and footer sizes, from the layout's settings or, with a
// delegate, from its answers.
struct SectionMetrics {
  EdgeInsets inset;
  double lineSpacing = 0;
  double itemSpacing = 0;
  Size header;
  Size footer;
};

}  // namespace

CollectionViewFlowLayout::~CollectionViewFlowLayout() = default;

void CollectionViewFlowLayout::invalidate() {
  // With no grid attached, a change only updates the stored value.
  if (collectionView_) collectionView_->invalidateLayout();
}

void CollectionViewFlowLayout::setItemSize(Size size) {
  itemSize_ = size;
  invalidate();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
  minimumLineSpacing_ = spacing;
  invalidate();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
  minimumInteritemSpacing_ = spacing;
  invalidate();
}

void CollectionViewFlowLayout::setSectionInset(EdgeInsets inset) {
  sectionInset_ = inset;
  invalidate();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(Size size) {
  headerReferenceSize_ = size;
  invalidate();
}

void CollectionViewFlowLayout::setFooterReferenceSize(Size size) {
  footerReferenceSize_ = size;
  invalidate();
}

void CollectionViewFlowLayout::setScrollDirection(CollectionViewScrollDirection direction) {
  scrollDirection_ = direction;
  invalidate();
}

void CollectionViewFlowLayout::prepare(CollectionView& collectionView, const std::vector<int>& itemCounts) {
  const Axis axis{isVertical()};
  auto delegate = collectionView.delegate();
  const EdgeInsets& contentInset = collectionView.contentInset();
  // Clamped at zero so a grid narrower than its content insets never yields a negative width
  // across.
  const double across = std::max(
      0.0, axis.across(collectionView.bounds().size) - axis.leading(contentInset) - axis.trailing(contentInset));

  // Rebuilt from scratch on each call, one section per count in the order given.
  sections_.assign(itemCounts.size(), Section{});
  std::vector<Size> sizes;
  double along = 0;
  for (int s = 0; s < static_cast<int>(itemCounts.size()); ++s) {
    SectionMetrics metrics{sectionInset_, minimumLineSpacing_, minimumInteritemSpacing_, headerReferenceSize_,
                           footerReferenceSize_};
    if (delegate) {
      metrics = {delegate->insetForSectionAtIndex(collectionView, *this, s),
                 delegate->minimumLineSpacingForSectionAtIndex(collectionView, *this, s),
                 delegate->minimumInteritemSpacingForSectionAtIndex(collectionView, *this, s),
                 delegate->referenceSizeForHeaderInSection(collectionView, *this, s),
                 delegate->referenceSizeForFooterInSection(collectionView, *this, s)};
    }
    // A negative count is treated as zero.
    const int count = std::max(0, itemCounts[s]);
    sizes.resize(count);
    for (int item = 0; item < count; ++item) {
      sizes[item] = delegate ? delegate->sizeForItemAtIndexPath(collectionView, *this, {s, item}) : itemSize_;
    }

    Section& section = sections_[s];
    section.start = along;
    section.header = axis.rect(0, along, across, axis.along(metrics.header));
    along += axis.along(metrics.header) + axis.before(metrics.inset);

    section.items.resize(count);
    // Example: 320 across with section insets of 10 on each side leaves 300 for items.
    const double available = std::max(0.0, across - axis.leading(metrics.inset) - axis.trailing(metrics.inset));
    for (int first = 0; first < count;) {
      double used = axis.across(sizes[first]);
      double items = used;
      double thickness = axis.along(sizes[first]);
      int end = first + 1;
      // Greedy fill: with 300 available, 90-wide items and spacing 10, the used width runs 90,
      // 190, 290. A fourth would need 390, so the line takes three.
      while (end < count && used + metrics.itemSpacing + axis.across(sizes[end]) <= available + fitTolerance) {
        used += metrics.itemSpacing + axis.across(sizes[end]);
        items += axis.across(sizes[end]);
        thickness = std::max(thickness, axis.along(sizes[end]));
        ++end;
      }
      const int inLine = end - first;
      const bool lastLine = end == count;
      double position = axis.leading(metrics.inset);
      double gap = metrics.itemSpacing;
      if (inLine == 1) {
        // Example: a single 90-wide item in 300 starts 105 past the leading inset. This applies on
        // the last line too.
        position += std::max(0.0, (available - used) / 2);
      } else if (!lastLine) {
        // Example: three 90-wide items in 300 leave 30 over two gaps, giving a gap of 15 and
        // starts at 0, 105 and 210 past the leading inset.
        gap = (available - items) / (inLine - 1);
      }
      for (int item = first; item < end; ++item) {
        const Size size = sizes[item];
        section.items[item] =
            axis.rect(position, along + (thickness - axis.along(size)) / 2, axis.across(size), axis.along(size));
        position += axis.across(size) + gap;
      }
      section.lines.push_back({first, inLine, along, thickness});
      // No spacing after a section's last line, so its trailing inset follows the items directly.
      along += thickness + (lastLine ? 0 : metrics.lineSpacing);
      first = end;
    }

    // A section with no items still takes its header, both insets and its footer.
    along += axis.after(metrics.inset);
    section.footer = axis.rect(0, along, across, axis.along(metrics.footer));
    along += axis.along(metrics.footer);
    section.end = along;
  }
  // Across by total along, turned back into width and height.
  contentSize_ = axis.rect(0, 0, across, along).size;
}

int CollectionViewFlowLayout::numberOfItems(int section) const {
  // Out-of-range sections count zero items, which also makes contains false for them.
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int>(sections_[section].items.size());
}

bool CollectionViewFlowLayout::contains(const IndexPath& indexPath) const {
  return indexPath.item() >= 0 && indexPath.item() < numberOfItems(indexPath.section);
}

Rect CollectionViewFlowLayout::frameForItem(const IndexPath& indexPath) const {
  // Paths outside the last prepare give an empty rectangle.
  return contains(indexPath) ? sections_[indexPath.section].items[indexPath.item()] : Rect{};
}

Rect CollectionViewFlowLayout::frameForSupplementaryView(CollectionElementKind kind, int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  return kind == CollectionElementKind::sectionHeader ? sections_[section].header : sections_[section].footer;
}

std::vector<CollectionViewFlowLayout::Line>::const_iterator CollectionViewFlowLayout::firstLineEndingAfter(
    const Section& section, double along) const {
  // Lines are stored in increasing along order, so this binary search finds the first line whose
  // far edge passes `along`. A line ending exactly there is skipped.
  return std::partition_point(section.lines.begin(), section.lines.end(),
                              [along](const Line& line) { return line.start + line.thickness <= along; });
}

std::optional<IndexPath> CollectionViewFlowLayout::indexPathForItemAtPoint(Point point) const {
  std::optional<IndexPath> found;
  // A tiny probe rectangle narrows the search to nearby lines. Of the items it meets, the first
  // whose frame contains the point wins.
  forEachItemIn(Rect{point, {0.001, 0.001}}, [&](const IndexPath& indexPath) {
    if (!found && frameForItem(indexPath).contains(point)) found = indexPath;
  });
  return found;
}

}  // namespace kit
