#include "home/tab/HomeItemRoutes.h"

#include <array>

#include "feeds/circle/GroupHomeVC.h"
#include "home/notices/NoticeListVC.h"
#include "home/records/MailboxListVC.h"
#include "home/records/TxlistVC.h"
#include "home/web/WebViewVC.h"
#include "schoolday/attendance/QDViewController.h"
#include "schoolday/course/CourseVC.h"
#include "schoolday/live/LiveViewController.h"
#include "schoolday/menu/FoodViewController.h"

namespace {

template <class Screen>
std::shared_ptr<kit::ViewController> plain(const std::string&) {
  return std::make_shared<Screen>();
}

std::shared_ptr<kit::ViewController> childrenPage(const std::string& title) {
  auto page = std::make_shared<WebViewVC>();
  page->setTitle(title);
  page->setFlag(WebViewVC::childrenPage);
  return page;
}

// "宝贝测评" and "成长档案" have no screen: they open nothing and clear nothing.
const std::array<HomeItemRoute, 11> kRoutes = {{
    {"安全接送", {201}, plain<QDViewController>},
    {"监控直播", {207}, plain<LiveViewController>, true},
    {"园区圈子", {205, 206}, plain<GroupHomeVC>},
    {"课程安排", {202, 203}, plain<CourseVC>},
    {"营养餐谱", {204}, plain<FoodViewController>},
    {"宝贝测评", {}, {}},
    {"成长档案", {}, {}},
    {"儿童乐园", {}, childrenPage},
    {"园区通知", {212}, plain<NoticeListVC>},
    {"园长信箱", {208}, plain<MailboxListVC>},
    {"定时提醒", {209}, plain<TxlistVC>},
}};

}  // namespace

const HomeItemRoute* homeItemRoute(std::string_view title) {
  for (const auto& route : kRoutes) {
    if (route.title == title) return &route;
  }
  return nullptr;
}
