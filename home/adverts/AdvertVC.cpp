#include "home/adverts/AdvertVC.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "core/text/NumberText.h"
#include "core/text/ObjectForKey.h"
#include "feeds/circle/GroupDetailVC.h"
#include "feeds/circle/GroupHomeVC.h"
#include "feeds/grow/GrowDetailVC.h"
#include "feeds/grow/GrowViewController.h"
#include "home/notices/NoticeListVC.h"
#include "home/records/MailboxListVC.h"
#include "home/records/TxlistVC.h"
#include "home/web/WebViewVC.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"
#include "schoolday/attendance/QDViewController.h"
#include "schoolday/attendance/QDdetailVC.h"
#include "schoolday/course/CourseVC.h"
#include "schoolday/live/LiveViewController.h"
#include "schoolday/menu/FoodViewController.h"
#include "schoolday/requests/QDInsteadListVC.h"
#include "schoolday/requests/QDleaveListVC.h"

namespace {

using Screen = std::shared_ptr<kit::ViewController>;

template <class Target>
Screen plain() {
  return std::make_shared<Target>();
}

// A web page from outside input, or nothing for an address that is not an absolute web address.
Screen webPage(const std::string& address) {
  if (!AdvertVC::isWebAddress(address)) return nullptr;
  auto page = std::make_shared<WebViewVC>();
  page->setFlag(WebViewVC::webAddress);
  page->setObj(kit::Value(address));
  return page;
}

Screen course(int flag) {
  auto screen = std::make_shared<CourseVC>();
  screen->setFlag(flag);
  return screen;
}

Screen circle(int flag) {
  auto screen = std::make_shared<GroupHomeVC>();
  screen->setFlag(flag);
  return screen;
}

Screen circlePost(const std::string& postId) {
  auto screen = std::make_shared<GroupDetailVC>();
  screen->setGroupID(postId);
  return screen;
}

// The circle of `flag`, or the post `postId` names when there is one.
Screen circleItem(int flag, const std::string& postId) { return postId.empty() ? circle(flag) : circlePost(postId); }

struct LinkRoute {
  int type;
  // The tab it selects instead of pushing a screen (1 messages, 2 growth records); else none.
  std::optional<int> tab;
  std::function<Screen(const std::string& param)> screen;
};

const auto kLinkRoutes = std::to_array<LinkRoute>({
    {1, std::nullopt, webPage},
    {2, 1, {}},
    {3, 2, {}},
    {4, std::nullopt, [](const std::string&) { return plain<QDViewController>(); }},
    {5, std::nullopt, [](const std::string&) { return course(CourseVC::coursePage); }},
    {6, std::nullopt, [](const std::string&) { return plain<FoodViewController>(); }},
    {7, std::nullopt, [](const std::string&) { return plain<NoticeListVC>(); }},
    {8, std::nullopt, [](const std::string&) { return plain<GroupHomeVC>(); }},
    {9, std::nullopt, [](const std::string&) { return plain<LiveViewController>(); }},
    {10, std::nullopt, [](const std::string&) { return plain<MailboxListVC>(); }},
    {11, std::nullopt, [](const std::string&) { return plain<TxlistVC>(); }},
});

struct CodeRoute {
  int code;
  // `res` as it came, and `item`: res when it is non-blank text, else empty.
  std::function<Screen(const kit::Value& res, const std::string& item)> screen;
};

Screen systemMessagePage(const kit::Value& res, const std::string&) {
  auto page = std::make_shared<WebViewVC>();
  page->setTitle("详情");
  page->setFlag(WebViewVC::systemMessage);
  page->setObj(res);
  return page;
}

Screen signDay(const kit::Value&, const std::string& date) {
  if (date.empty()) return plain<QDViewController>();
  auto screen = std::make_shared<QDdetailVC>();
  screen->setMDate(date);
  return screen;
}

Screen growthRecord(const kit::Value&, const std::string& recordId) {
  if (recordId.empty()) return plain<GrowViewController>();
  auto detail = std::make_shared<GrowDetailVC>();
  detail->setGrow_id(recordId);
  detail->setFlag(GrowDetailVC::fromElsewhere);
  return detail;
}

const auto kCodeRoutes = std::to_array<CodeRoute>({
    {101, systemMessagePage},
    {102, [](const kit::Value&, const std::string& address) { return webPage(address); }},
    {201, signDay},
    {202, [](const kit::Value&, const std::string&) { return course(CourseVC::coursePage); }},
    {203, [](const kit::Value&, const std::string&) { return course(CourseVC::workPage); }},
    {204, [](const kit::Value&, const std::string&) { return plain<FoodViewController>(); }},
    {205, [](const kit::Value&, const std::string& id) { return circleItem(GroupHomeVC::classCircle, id); }},
    {206, [](const kit::Value&, const std::string& id) { return circleItem(GroupHomeVC::schoolCircle, id); }},
    {207, [](const kit::Value&, const std::string&) { return plain<LiveViewController>(); }},
    {208, [](const kit::Value&, const std::string&) { return plain<MailboxListVC>(); }},
    {209, [](const kit::Value&, const std::string&) { return plain<TxlistVC>(); }},
    {210, [](const kit::Value&, const std::string&) { return plain<QDleaveListVC>(); }},
    {211, [](const kit::Value&, const std::string&) { return plain<QDInsteadListVC>(); }},
    {212, [](const kit::Value&, const std::string&) { return plain<NoticeListVC>(); }},
    {301, growthRecord},
});

void push(kit::ViewController& asking, Screen screen) {
  if (!screen) return;
  if (const auto navigation = asking.navigationController()) navigation->pushViewController(std::move(screen), true);
}

}  // namespace

void AdvertVC::gotoView(kit::ViewController& asking, const kit::Value& data) {
  const auto type = linkType(data);
  if (!type) return;
  for (const auto& route : kLinkRoutes) {
    if (route.type != *type) continue;
    if (route.tab) {
      kit::NotificationCenter::defaultCenter().post(TabBarViewNotification, *route.tab);
      return;
    }
    if (!asking.navigationController()) return;
    push(asking, route.screen(FuncPublic::objTostr(objectForKey(data, "link_param"))));
    return;
  }
}

void AdvertVC::PushView(kit::ViewController& asking, int type, const kit::Value& res) {
  if (!asking.navigationController()) return;
  const std::string item = res.is_string() && !FuncPublic::isEmpty(res) ? res.get<std::string>() : std::string();
  for (const auto& route : kCodeRoutes) {
    if (route.code == type) return push(asking, route.screen(res, item));
  }
}

std::function<void(int index)> AdvertVC::bannerTaps(std::weak_ptr<kit::ViewController> asking, kit::Value adverts) {
  return [asking = std::move(asking), adverts = std::move(adverts)](int index) {
    const auto screen = asking.lock();
    if (!screen || !adverts.is_array() || index < 0 || static_cast<std::size_t>(index) >= adverts.size()) return;
    gotoView(*screen, adverts[static_cast<std::size_t>(index)]);
  };
}

void AdvertVC::scheme(kit::ViewController*, const kit::Value&) {}

std::optional<int> AdvertVC::linkType(const kit::Value& data) {
  const kit::Value& type = objectForKey(data, "link_type");
  if (type.is_number_integer()) {
    const auto value = type.get<std::int64_t>();
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
  }
  if (!type.is_string()) return std::nullopt;
  const auto& text = type.get_ref<const std::string&>();
  if (!NumberText::isWholeInteger(text)) return std::nullopt;
  return NumberText::integerValue(text);
}

bool AdvertVC::isWebAddress(const std::string& address) {
  const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  std::string head(address.substr(0, std::min<std::size_t>(address.size(), 8)));
  std::transform(head.begin(), head.end(), head.begin(), lower);
  std::size_t hostStart = 0;
  if (head.starts_with("https://"))
    hostStart = 8;
  else if (head.starts_with("http://"))
    hostStart = 7;
  if (hostStart == 0 || hostStart >= address.size()) return false;
  // A host must follow, and nothing in the address may be blank or a control character.
  if (std::string_view("/?#").find(address[hostStart]) != std::string_view::npos) return false;
  return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}
