#pragma once

#include <memory>
#include <string>

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCellAccessoryView.h"
#include "kit/ui/View.h"

namespace kit {

// standard: one text with an optional image; value1: the detail right-aligned in grey on the
// same line; subtitle: the detail in a smaller font under the text.
enum class TableViewCellStyle { standard, value1, subtitle };
// blue and gray draw the same grey highlight here, as standard does; none draws none.
enum class TableViewCellSelectionStyle { none, blue, gray, standard };
enum class TableViewCellEditingStyle { none, remove, insert };

// A row of a table. Put custom subviews in the content view, which slides aside for the delete
// button. The labels and the image view are made on first use, so a cell that never asks for
// them carries none. The table sets the frame, the selection and the separator.
class TableViewCell : public View {
 public:
  static constexpr double defaultHeight = 44;
  static constexpr double contentMargin = 15;

  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::standard, std::string reuseIdentifier = {});
  ~TableViewCell() override;

  TableViewCellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }

  const std::shared_ptr<View>& contentView() const { return contentView_; }
  const std::shared_ptr<Label>& textLabel();
  // nullptr in the standard style, which has no detail.
  std::shared_ptr<Label> detailTextLabel();
  const std::shared_ptr<ImageView>& imageView();

  TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(TableViewCellAccessoryType type);
  // A view shown in place of the standard accessory.
  const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
  void setAccessoryView(std::shared_ptr<View> view);

  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style);
  // Behind the content; the selected one shows while the cell is selected or highlighted (a grey
  // view by default).
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  const std::shared_ptr<View>& selectedBackgroundView();
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated = false);

  // Called before the table hands out a parked cell again; subclasses call the base.
  virtual void prepareForReuse();

  void layoutSubviews() override;

  // Kit-internal, set by the table: the separator along the bottom, and the width of the delete
  // button shown over the row's right end; the content keeps its place and ends before it.
  void setSeparator(bool visible, Color color, EdgeInsets inset);
  double deleteButtonWidth() const { return deleteButtonWidth_; }
  void setDeleteButtonWidth(double width);

 private:
  void updateSelectionLook(bool animated);
  void placeLabels(Rect area);
  Rect accessoryFrame(Size size) const;
  View* accessory() const;

  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<View> selectedBackgroundView_;
  std::shared_ptr<View> accessoryView_;
  std::shared_ptr<TableViewCellAccessoryView> standardAccessory_;
  std::shared_ptr<View> separator_;
  TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::none;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::standard;
  EdgeInsets separatorInset_;
  double deleteButtonWidth_ = 0;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace kit
