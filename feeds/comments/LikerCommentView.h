#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "feeds/comments/CommentModel.h"
#include "feeds/comments/NamedUser.h"
#include "kit/ui/AttributedText.h"
#include "kit/ui/ImageView.h"

namespace kit {
class Row;
class TableView;
}  // namespace kit

class LikerCommentRows;

// The block under a post: an arrow, the line of who praised it, then a line per comment. Every
// name is tappable and goes to the name action; a tap elsewhere on a comment line hands the
// comment to the reply action. The heights come from class operations on the texts alone, so an
// owning cell sizes itself without making lines.
class LikerCommentView : public kit::ImageView {
 public:
  // The name, the account id and the messaging user name of the tapped user.
  using NameAction = std::function<void(const std::string&, const std::string&, const std::string&)>;
  using ReplyAction = std::function<void(const CommentModel&)>;

  static constexpr const char* cellIdentifier = "LikerCommentViewcellID";

  explicit LikerCommentView(kit::Rect frame);

  // The praise line: each praiser's nickname a link whose info is the praiser's index in `likers`.
  static kit::AttributedText likersStringWithArray(const std::vector<NamedUser>& likers);
  static double headerHeightWithLikers(const std::vector<NamedUser>& likers);
  static double rowHeightWithCommentModel(const CommentModel& comment);
  static double totalHeightWithCommentModelArray(const std::vector<CommentModel>& comments);
  static double heightForViewWithLikers(const std::vector<NamedUser>& likers,
                                        const std::vector<CommentModel>& comments);
  // One post's cached comments (circle or growth) as the block lists them.
  static std::vector<CommentModel> commentModels(const std::vector<std::shared_ptr<kit::Row>>& comments);
  // What totalHeiht() is once the block shows these praisers and comments.
  static double totalHeightWithLikers(const std::vector<NamedUser>& likers, const std::vector<CommentModel>& comments);
  // The width lines are measured and drawn at, for a widget as wide as the owners make it.
  static double lineWidth();

  // Replaces the contents: the praisers and one post's cached comments (circle or growth).
  void setLikers(std::vector<NamedUser> likers, const std::vector<std::shared_ptr<kit::Row>>& comments);
  double totalHeiht() const { return totalHeiht_; }
  void setNameClickAction(NameAction action) { clickName_ = std::move(action); }
  void setReplyerBlock(ReplyAction action) { replyerBlock_ = std::move(action); }

  const std::vector<NamedUser>& likers() const { return likers_; }
  const std::vector<CommentModel>& comments() const { return comments_; }
  const std::shared_ptr<kit::TableView>& list() const { return list_; }

  void setFrame(kit::Rect frame) override;

 private:
  friend class LikerCommentRows;

  void runNameAction(const NamedUser& user) const;

  std::vector<NamedUser> likers_;
  std::vector<CommentModel> comments_;
  double totalHeiht_ = 10;
  NameAction clickName_;
  ReplyAction replyerBlock_;
  std::weak_ptr<kit::ImageView> arrow_;
  std::shared_ptr<kit::TableView> list_;
  std::shared_ptr<LikerCommentRows> rows_;
};
