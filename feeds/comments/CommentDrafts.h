#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

// Unsent comment texts of one screen: one per post and one per person replied to. The two kinds
// of key are kept apart, since a post id and an account id can be the same number.
class CommentDrafts {
 public:
  enum class Kind { post, reply };
  using Key = std::pair<Kind, std::string>;

  static Key postKey(std::string postId) { return {Kind::post, std::move(postId)}; }
  static Key replyKey(std::string accountId) { return {Kind::reply, std::move(accountId)}; }

  // Keeps a non-empty text; an empty one leaves an older draft in place.
  void save(const Key& key, const std::string& text) {
    if (!text.empty()) drafts_[key] = text;
  }
  std::optional<std::string> draft(const Key& key) const {
    const auto found = drafts_.find(key);
    return found == drafts_.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  void remove(const Key& key) { drafts_.erase(key); }

 private:
  std::map<Key, std::string> drafts_;
};
