/*
 * Keeps header and footer views for the sections that touch the visible rect, made on demand from
 * the table's delegate or data source and dropped once out of sight. tile takes the current layout
 * and visible rect: it removes entries that no longer show, adds missing ones as table subviews
 * and frames every entry. removeSection and removeAll drop entries and their views, and view looks
 * one up. tile's result is whether subviews were added, or always true in plain style, where
 * headers are reordered.
 */
#include "kit/ui/TableSectionViews.h"

#include <algorithm>
#include <optional>

#include "kit/ui/TableLayout.h"
#include "kit/ui/TableSectionTitleView.h"
#include "kit/ui/TableView.h"

namespace kit {

bool TableSectionViews::tile(const TableLayout& layout, const Rect& visible) {
  const bool plain = table_.style() == TableViewStyle::plain;
  auto [first, last] = layout.sectionsBetween(visible.minY(), visible.maxY());
  // Gives the frame a section's header or footer takes, or nothing when the section is outside
  // [first, last) or the frame does not meet the visible rect.
  auto frameIfShown = [&](int section, bool footer) -> std::optional<Rect> {
    if (section < first || section >= last) return std::nullopt;
    Rect frame;
    if (footer) {
      frame = {0, layout.footerY(section), visible.width(), layout.footerHeight(section)};
    } else {
      double height = layout.headerHeight(section);
      double y = layout.sectionY(section);
      // Plain headers stick: pushed down to the visible top below the inset, but never lower than
      // the section's end minus the header. Example: section 100–400, header 30, inset 0, visible
      // top 200 give y 200; a visible top of 390 gives 370.
      if (plain)
        y = std::max(y, std::min(visible.minY() + table_.contentInset().top, layout.sectionMaxY(section) - height));
      frame = {0, y, visible.width(), height};
    }
    // Frames with no height, or lying wholly outside the visible rect, count as not shown.
    if (frame.height() <= 0 || frame.maxY() <= visible.minY() || frame.minY() >= visible.maxY()) return std::nullopt;
    return frame;
  };

  // Entries that no longer show are removed from the table and forgotten.
  std::erase_if(entries_, [&](const Entry& entry) {
    if (frameIfShown(entry.section, entry.footer)) return false;
    remove(entry);
    return true;
  });
  bool added = false;
  for (int section = first; section < last; ++section) {
    for (bool footer : {false, true}) {
      auto frame = frameIfShown(section, footer);
      if (!frame) continue;
      auto it = std::find_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.section == section && e.footer == footer; });
      if (it == entries_.end()) {
        // Remembered even when there is nothing to show, so it is not asked again every step.
        entries_.push_back({section, footer, make(section, footer)});
        it = entries_.end() - 1;
        // Only a made view is added; an entry without one is kept but adds nothing.
        if (it->view) {
          table_.addSubview(it->view);
          added = true;
        }
      }
      if (it->view) it->view->setFrame(*frame);
    }
  }
  // In grouped style the result is only whether any view was added.
  if (!plain) return added;
  // Pinned headers lie over the rows that scroll under them.
  for (const auto& entry : entries_) {
    if (entry.view && !entry.footer) table_.bringSubviewToFront(entry.view.get());
  }
  return true;
}

std::shared_ptr<View> TableSectionViews::make(int section, bool footer) {
  // A view from the delegate comes first; otherwise a title from the data source becomes a
  // TableSectionTitleView, and an empty title gives no view.
  if (auto delegate = table_.delegate()) {
    auto view =
        footer ? delegate->viewForFooterInSection(table_, section) : delegate->viewForHeaderInSection(table_, section);
    if (view) return view;
  }
  auto source = table_.dataSource();
  if (!source) return nullptr;
  std::string title =
      footer ? source->titleForFooterInSection(table_, section) : source->titleForHeaderInSection(table_, section);
  if (title.empty()) return nullptr;
  using Kind = TableSectionTitleView::Kind;
  // The title view's kind follows the table's style and whether this is a footer.
  Kind kind = table_.style() == TableViewStyle::plain ? (footer ? Kind::plainFooter : Kind::plainHeader)
                                                      : (footer ? Kind::groupedFooter : Kind::groupedHeader);
  return std::make_shared<TableSectionTitleView>(kind, std::move(title));
}

void TableSectionViews::remove(const Entry& entry) {
  if (entry.view) entry.view->removeFromSuperview();
}

void TableSectionViews::removeAll() {
  for (const auto& entry : entries_) remove(entry);
  entries_.clear();
}

void TableSectionViews::removeSection(int section) {
  std::erase_if(entries_, [section](const Entry& entry) {
    if (entry.section != section) return false;
    remove(entry);
    return true;
  });
}

std::shared_ptr<View> TableSectionViews::view(int section, bool footer) const {
  for (const auto& entry : entries_) {
    if (entry.section == section && entry.footer == footer) return entry.view;
  }
  return nullptr;
}

}  // namespace kit
