/*
 * GroupingVC uses this after a label is deleted, to move that label's former members under
 * `noLabelId`. An empty list still saves the store once.
 */
#include "chat/labels/LabelFiling.h"

#include "chat/contacts/FriendModel.h"
#include "kit/data/Store.h"

void fileFriendsUnder(std::vector<FriendModel> friends, const std::string& labelId) {
  for (auto& person : friends) person.setLabel_id(labelId);
  kit::Store::defaultStore().saveOrKeepPending();
}
