/*
 * Measures a post's row height once by loading it into one reusable cell, then answers later calls
 * from a map keyed by the post's integer id.
 */
#include "feeds/circle/PostHeights.h"

#include "feeds/circle/GroupCell.h"
#include "kit/data/Row.h"

PostHeights::PostHeights() : measuringCell_(std::make_shared<GroupCell>()) {}

PostHeights::~PostHeights() = default;

double PostHeights::heightOf(const std::shared_ptr<kit::Row>& post, std::size_t row) {
  const std::int64_t postId = post->integer("id");
  if (const auto known = heights_.find(postId); known != heights_.end()) return known->second;
  measuringCell_->loadDataInfo(post, row);
  const double height = measuringCell_->cellHeight();
  heights_.emplace(postId, height);
  return height;
}
