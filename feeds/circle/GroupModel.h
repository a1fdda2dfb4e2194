#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/foundation/Value.h"

namespace kit {
class EntityDescription;
class Row;
}  // namespace kit

// The cached posts of the class and school circles, one row per post id, linked to their
// comments and praises by the post id as text. Main thread only; every change is saved at once.
class GroupModel {
 public:
  static const kit::EntityDescription& entity();

  // Upserts a post dictionary by its "id". With isList its cached comments are replaced by its
  // "comment_list"; its praises are always replaced by its "praise_list".
  static std::shared_ptr<kit::Row> saveGroupData(const kit::Value& post, bool isList);
  // Drops the cached posts of `categ` inside the id range a page covers that the page lacks.
  static void deletNotIn(const kit::Value& page, const std::string& categ);
  // A first page: drops the cached posts of `categ` from its newest id on.
  static void deleteGTid(const kit::Value& page, const std::string& categ);
  // Flips the logged-in user's praise of a cached post once the server accepted it.
  static void savePraise(std::int64_t postId);
  static void deleteGroupByid(std::int64_t postId);
  static std::shared_ptr<kit::Row> findById(std::int64_t postId);
  // A number that changes each time the post's cached praises or comments are written: a row
  // compares it rather than reading them.
  static std::uint64_t linkedRevision(const std::string& postId);

 private:
  GroupModel() = delete;
};

// The cached comments and replies under circle posts.
class GroupComment {
 public:
  static const kit::EntityDescription& entity();

  // Upserts a comment dictionary by its "id"; a comment without its "user" keeps the author it had.
  static std::shared_ptr<kit::Row> saveComment(const kit::Value& comment);
  static std::size_t GroupCommentCount(const std::string& postId);
  // Removes the comment of that id and saves the store file at once.
  static void deleteById(const std::string& commentId);

 private:
  GroupComment() = delete;
};

// The cached praises of circle posts.
class GroupPraise {
 public:
  static const kit::EntityDescription& entity();

  // Upserts a praise dictionary by its "praise_id".
  static std::shared_ptr<kit::Row> saveData(const kit::Value& praise);

 private:
  GroupPraise() = delete;
};
