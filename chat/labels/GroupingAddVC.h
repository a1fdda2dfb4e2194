/*
 * Declares the label editor screen, which serves as its own table's data source and delegate. The
 * caller sets the mode, id and name before the screen is shown. The screen keeps the chosen
 * members twice: as plain name strings and as FriendModel records, sorted into `sections_` for
 * display. The private helpers split the picker's result by mode, and `membersChanged` is the
 * common step after any membership edit.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "chat/contacts/ContactSections.h"
#include "chat/contacts/FriendModel.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class Button;
class Label;
class TableView;
}  // namespace kit

class ChooseFriendsVC;

// A friend label's editor. Creating ("添加分组"), the name and the members stay on the screen
// until "保存" sends them in one request. Editing (titled with the label's name), each rename,
// addition and removal is sent at once.
class GroupingAddVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  static constexpr const char* noMembersMessage = "还没有添加分组成员";
  static constexpr const char* blankNameMessage = "分组名不能为空";
  // The height of each member row. Labels in the list screen use GroupingCell's taller 66-point
  // rows instead.
  static constexpr double rowHeight = 56;

  GroupingAddVC();

  // GroupingVC calls this before pushing the screen: true from the add button, false when a row is
  // opened.
  void setIsCreateLabel(bool isCreateLabel) { isCreateLabel_ = isCreateLabel; }
  // GroupingVC sets this only in edit mode, so it stays empty when creating a label.
  void setLabelId(std::string labelId) { labelId_ = std::move(labelId); }
  // This is set alongside the id in edit mode and is empty when creating.
  void setLabelName(std::string labelName) { labelName_ = std::move(labelName); }

  void viewDidLoad() override;

  void showCache();
  void downloadLabelFriendsData();
  void sortIndexArray();
  void changeLabelNameAction();
  void chooseFriendsAction();
  void saveAction();

  // Read-only views of the screen's state and widgets. Nothing here changes the screen.
  bool isCreateLabel() const { return isCreateLabel_; }
  const std::shared_ptr<kit::Label>& labelNameLabel() const { return labelNameLabel_; }
  const std::shared_ptr<kit::Label>& alltxt() const { return alltxt_; }
  const std::shared_ptr<kit::TableView>& bgTableView() const { return bgTableView_; }
  // "保存" in create mode; none in edit mode.
  const std::shared_ptr<kit::Button>& saveButton() const { return saveButton_; }
  const std::vector<FriendModel>& labelFriendsModelArray() const { return labelFriendsModelArray_; }
  const std::vector<std::string>& chooseFriendsUsernameArray() const { return chooseFriendsUsernameArray_; }
  const ContactSections& sections() const { return sections_; }

  // Unlike GroupingVC's single list, this table is split into sections, with an index bar and
  // section headers, all drawn from `sections_`.
  int numberOfSectionsInTableView(kit::TableView& tableView) override;
  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  std::vector<std::string> sectionIndexTitlesForTableView(kit::TableView& tableView) override;
  // These decide whether a member row can be swiped away and how the removal is applied.
  bool canEditRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void commitEditingStyle(kit::TableView& tableView, kit::TableViewCellEditingStyle style,
                          const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  double heightForHeaderInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(kit::TableView& tableView,
                                                                const kit::IndexPath& indexPath) override;

 private:
  void setNav();
  void createTableView();
  void createHeadView();
  void updateAddLabelData();
  void rename(const std::string& name);
  // What the picker's choice does in each mode.
  void listChosen(ChooseFriendsVC& picker, const std::vector<std::string>& easeNames);
  // Edit mode: sends the chosen names to the existing label. Create mode uses `listChosen`
  // instead, which keeps them only on screen.
  void addChosenToLabel(ChooseFriendsVC& picker, const std::vector<std::string>& easeNames);
  // Removes by FriendModel, while `forgetMember` works from a single name string, so the two
  // member lists can be pruned from either form.
  void removeMember(const FriendModel& member);
  void forgetMember(const std::string& easeName);
  void membersChanged();
  void push(std::shared_ptr<kit::ViewController> screen);

  // This defaults to edit mode, and GroupingVC always sets it explicitly.
  bool isCreateLabel_ = false;
  std::string labelId_;
  std::string labelName_;
  // The member names handed to and from the friend picker.
  std::vector<std::string> chooseFriendsUsernameArray_;
  // The same members as FriendModel records, the form the sections are built from.
  std::vector<FriendModel> labelFriendsModelArray_;
  ContactSections sections_;
  std::shared_ptr<kit::Label> labelNameLabel_;
  std::shared_ptr<kit::Label> alltxt_;
  std::shared_ptr<kit::TableView> bgTableView_;
  // This stays null in edit mode.
  std::shared_ptr<kit::Button> saveButton_;
};
