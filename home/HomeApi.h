#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/api/PmrApi.h"
#include "home/notices/NoticePage.h"
#include "home/notices/PushMessage.h"
#include "home/records/Letter.h"
#include "home/records/Reminder.h"
#include "home/tab/Kindergarten.h"
#include "home/tab/SchoolCard.h"
#include "home/web/WebMessage.h"

// The home tab's requests of the school API, for PmrRequest::postUrl, and the readers that turn
// what they answer into the records the home screens hold.
class HomeApi {
 public:
  // "/notice/lists": one page of the school notices, `page` counted from 1.
  static PmrApi::Call noticeLists(int page);
  // "/notice/read": marks a notice read for the logged-in user.
  static PmrApi::Call noticeRead(std::int64_t noticeId);
  // "/mailbox/lists": one page of the user's letters to the principal, `page` counted from 1.
  static PmrApi::Call mailboxLists(int page);
  // "/mailbox/delete": removes one of the user's letters.
  static PmrApi::Call mailboxDelete(const std::string& mailboxId);
  // "/mailbox/addmail": a new letter to the principal.
  static PmrApi::Call mailboxAddmail(const std::string& content);
  // "/remind/lists": one page of the user's timed reminders, `page` counted from 1.
  static PmrApi::Call remindLists(int page);
  // "/remind/delete": removes one of the user's reminders.
  static PmrApi::Call remindDelete(const std::string& remindId);
  // "/remind/add": a new reminder for today at `remindTime` ("HH:mm").
  static PmrApi::Call remindAdd(const std::string& content, const std::string& remindTime);
  // "/advert/lists": the banner lists of the screens that show banners.
  static PmrApi::Call advertLists();
  // "/Kindergarten": the kindergarten's introduction page.
  static PmrApi::Call kindergarten(const std::string& kindergartenId);
  // "/ExternalLinks": the address of the outside children's page.
  static PmrApi::Call externalLinks();

  // "/notice/lists": the page's notices, each stored; the first page drops the cached notices from
  // its newest id on and those in its range it lacks.
  static NoticePage noticePage(const kit::Value& reply, bool firstPage);
  // "/mailbox/lists": the page's letters, in server order.
  static std::vector<Letter> letters(const kit::Value& reply);
  // "/remind/lists": the page's reminders, in server order.
  static std::vector<Reminder> reminders(const kit::Value& reply);
  // "/remind/delete": the text the service confirms a deletion with.
  static std::string remindDeleted(const kit::Value& reply);
  // "/Kindergarten": the introduction page.
  static Kindergarten kindergartenPage(const kit::Value& reply);
  // "/ExternalLinks": the children's page's address.
  static std::string externalLink(const kit::Value& reply);
  // The banner lists by place, as the "/advert/lists" reply gives them: the file the banners read.
  static kit::Value advertData(const kit::Value& reply);
  // The card of the school information a login stored.
  static SchoolCard schoolCard(const kit::Value& schoolInfo);
  // A system message from the messaging client with its extension's "code", "title" and "res".
  static PushMessage pushMessage(services::Message message);
  // A system message's {time, content}, as the web viewer is given it.
  static WebMessage webMessage(const kit::Value& message);

 private:
  HomeApi() = delete;
};
