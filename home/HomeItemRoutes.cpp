#include "home/HomeItemRoutes.h"

#include <array>

#include "core/helpers/FuncPublic.h"
#include "home/NoticeListVC.h"
#include "home/WebViewVC.h"

namespace {

template <class Screen>
std::shared_ptr<kit::ViewController> plain(const kit::Value&) {
  return std::make_shared<Screen>();
}

std::shared_ptr<kit::ViewController> childrenPage(const kit::Value& item) {
  auto page = std::make_shared<WebViewVC>();
  page->setTitle(FuncPublic::objTostr(item.value("title", kit::Value())));
  page->setFlag(WebViewVC::childrenPage);
  return page;
}

// Items without a screen yet open nothing and clear nothing.
const std::array<HomeItemRoute, 11> kRoutes = {{
    {"安全接送", {201}, {}},
    {"监控直播", {207}, {}, true},
    {"园区圈子", {205, 206}, {}},
    {"课程安排", {202, 203}, {}},
    {"营养餐谱", {204}, {}},
    {"宝贝测评", {}, {}},
    {"成长档案", {}, {}},
    {"儿童乐园", {}, childrenPage},
    {"园区通知", {212}, plain<NoticeListVC>},
    {"园长信箱", {208}, {}},
    {"定时提醒", {209}, {}},
}};

}  // namespace

const HomeItemRoute* homeItemRoute(std::string_view title) {
  for (const auto& route : kRoutes) {
    if (route.title == title) return &route;
  }
  return nullptr;
}
