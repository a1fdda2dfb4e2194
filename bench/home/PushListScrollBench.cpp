// The kindergarten channel's 200 system messages (plain notes, titled notices, notices that open a
// screen; one line to several) as the push list shows them, every page loaded, then scrolled
// 30 points a frame and drawn at scale 2. Goal: at most 4 ms a frame on average. The reload figure
// is what a page taken in costs: every row's height asked again, the rows in sight drawn.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/kit/ui/FrameTimes.h"
#include "bench/support/BenchHome.h"
#include "home/notices/PushListVC.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"
#include "kit/host/HeadlessHost.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessageContent.h"
#include "services/messaging/MessagingHub.h"

namespace {

constexpr int messageCount = 200;
constexpr double stepPerFrame = 30;
constexpr int framesPerRun = 2000;
constexpr const char* appKey = "school#bench";
constexpr const char* channel = "kindergarten";
constexpr const char* user = "me";

kit::Value extensionOf(int number) {
  switch (number % 3) {
    case 0: return {{"code", 0}};
    case 1: return {{"code", 0}, {"title", "园区通知 " + std::to_string(number)}};
    default: return {{"code", 102}, {"title", "本周活动安排"}, {"res", std::to_string(number)}};
  }
}

std::string textOf(int number) {
  std::string text = "明天上午九点在操场举行亲子运动会，请家长们准时参加。";
  for (int line = 0; line < number % 4; ++line) text += "请给孩子穿运动鞋，带好水杯和毛巾。";
  return text + std::to_string(number);
}

// "me" with the channel's messages delivered, a second apart.
class Channel {
 public:
  Channel() : home_("push-list-bench", "push.sqlite", {{"id", "1"}, {"token", "T-1"}, {"easemob_username", user}}) {
    hub_->registerAccount(user, "pw");
    me_ = std::make_shared<services::InProcessMessaging>(hub_, kit::AppPaths::documents() / "im", kit::RunLoop::main());
    me_->start(appKey, "pmr_production");
    (void)me_->login(user, "pw");
    for (int number = 1; number <= messageCount; ++number) {
      clock_->advance(1);
      (void)hub_->sendSystemMessage(channel, user,
                                    services::MessageContent::makeText(textOf(number), extensionOf(number)));
    }
    kit::RunLoop::main().runUntil(
        [&] {
          const auto conversation = me_->conversation(channel, services::ChatType::single, false);
          return conversation && conversation->unreadMessagesCount() == std::size_t(messageCount);
        },
        60);
  }
  ~Channel() {
    me_.reset();
    kit::RunLoop::main().runPending();
  }
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  const std::shared_ptr<services::InProcessMessaging>& me() const { return me_; }

 private:
  bench::BenchHome home_;
  std::shared_ptr<kit::ManualClock> clock_ = std::make_shared<kit::ManualClock>();
  std::shared_ptr<services::MessagingHub> hub_ = std::make_shared<services::MessagingHub>(appKey, clock_);
  std::shared_ptr<services::InProcessMessaging> me_;
};

// The push list on a stack in a headless window with every page loaded, drawn once.
class OpenList {
 public:
  OpenList(kit::HeadlessHost& host, const Channel& channelMessages)
      : host_(host), list_(std::make_shared<PushListVC>(channelMessages.me())) {
    list_->setChatter(channel);
    host_.window()->setRootContent(kit::NavigationController::withRootViewController(list_));
    host_.drawFrame();
    while (list_->datalist().size() < std::size_t(messageCount)) list_->nextDatalist();
    host_.drawFrame();
  }
  ~OpenList() {
    host_.window()->setRootContent(nullptr);
    kit::RunLoop::main().runPending();
  }
  OpenList(const OpenList&) = delete;
  OpenList& operator=(const OpenList&) = delete;

  kit::TableView& table() const { return *list_->mTableView(); }

 private:
  kit::HeadlessHost& host_;
  std::shared_ptr<PushListVC> list_;
};

void BM_PushListScrollFrame(benchmark::State& state) {
  Channel messages;
  kit::HeadlessHost host;  // 375 x 667 at scale 2
  OpenList list(host, messages);
  bench::FrameTimes frames;
  for (auto _ : state) {
    frames.time(state, [&] {
      double y = list.table().contentOffset().y + stepPerFrame;
      if (y > list.table().maximumContentOffset().y) y = 0;
      list.table().setContentOffset({0, y});
      benchmark::DoNotOptimize(host.drawFrameIfNeeded());
    });
  }
  frames.report(state);
}
BENCHMARK(BM_PushListScrollFrame)->Iterations(framesPerRun)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PushListReload(benchmark::State& state) {
  Channel messages;
  kit::HeadlessHost host;
  OpenList list(host, messages);
  bench::FrameTimes frames;
  for (auto _ : state) {
    frames.time(state, [&] {
      list.table().reloadData();
      benchmark::DoNotOptimize(host.drawFrameIfNeeded());
    });
  }
  frames.report(state);
}
BENCHMARK(BM_PushListReload)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
