#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chat/contacts/FriendModel.h"
#include "widgets/ChineseString.h"

// The address book's shown list: the index letters and the rows under each letter, paired one to
// one. Each row's `param` is its FriendModel.
struct ContactSections {
  std::vector<std::string> indexArray;
  std::vector<std::vector<ChineseString<FriendModel>>> datalist;

  // Friends without a sortable name sit under "#", so every section has its letter.
  static ContactSections of(const std::vector<FriendModel>& friends);

  bool empty() const { return datalist.empty(); }
  const FriendModel& friendAt(std::size_t section, std::size_t row) const;
};

// The friends by user type, for the footer: a type that reads as no number counts as a parent,
// and a type beyond the principal only in the total.
struct ContactCounts {
  std::size_t total = 0;
  int parents = 0;
  int teachers = 0;
  int principals = 0;

  static ContactCounts of(const std::vector<FriendModel>& friends);
  std::string text() const;
  // What the footer shows before the counts are made.
  static std::string initialText(std::size_t friends);
};

// The friends whose nickname or account holds the text as it is typed, in list order.
std::vector<FriendModel> friendsMatching(const std::vector<FriendModel>& friends, const std::string& text);
