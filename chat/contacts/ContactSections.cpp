#include "chat/contacts/ContactSections.h"

#include "core/text/NumberText.h"

namespace {

enum UserType { parentType = 0, teacherType = 1, principalType = 2 };

}  // namespace

// One sort makes both lists, each index letter taken from its own section.
ContactSections ContactSections::of(const std::vector<FriendModel>& friends) {
  ContactSections sections;
  if (friends.empty()) return sections;
  sections.datalist = ChineseString<FriendModel>::LetterSortArray(friends);
  sections.indexArray.reserve(sections.datalist.size());
  for (const auto& section : sections.datalist) sections.indexArray.push_back(section.front().sectionLetter());
  return sections;
}

const FriendModel& ContactSections::friendAt(std::size_t section, std::size_t row) const {
  return datalist.at(section).at(row).param;
}

ContactCounts ContactCounts::of(const std::vector<FriendModel>& friends) {
  ContactCounts counts;
  counts.total = friends.size();
  for (const auto& person : friends) {
    switch (NumberText::integerValue(person.type())) {
      case parentType: ++counts.parents; break;
      case teacherType: ++counts.teachers; break;
      case principalType: ++counts.principals; break;
      default: break;
    }
  }
  return counts;
}

std::string ContactCounts::text() const {
  return "共" + std::to_string(total) + "人 家长" + std::to_string(parents) + "  老师" + std::to_string(teachers) +
         "  园长" + std::to_string(principals) + " ";
}

std::string ContactCounts::initialText(std::size_t friends) { return std::to_string(friends) + " 位联系人"; }

std::vector<FriendModel> friendsMatching(const std::vector<FriendModel>& friends, const std::string& text) {
  std::vector<FriendModel> matches;
  for (const auto& person : friends) {
    if (person.nickname().find(text) != std::string::npos || person.account().find(text) != std::string::npos) {
      matches.push_back(person);
    }
  }
  return matches;
}
