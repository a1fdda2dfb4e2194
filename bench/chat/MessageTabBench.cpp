// The message tab of a parent with 20, 200 or 2,000 conversations (every peer's name and picture
// cached), drawn at scale 2 as a person sees it: scrolled 9 points a frame, and redrawn when a new
// message lands and the tab shell tells the list to update its badges. Goals: scrolling at most
// 4 ms a frame on average; the frame that shows a new message under 2 ms, whatever the number of
// conversations.
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/kit/ui/FrameTimes.h"
#include "bench/support/BenchHome.h"
#include "chat/conversations/MsgListVC.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/UserModel.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/host/HeadlessHost.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessageContent.h"
#include "services/messaging/MessagingHub.h"

namespace {

constexpr double stepPerFrame = 9;
constexpr int framesPerRun = 2000;
constexpr int arrivalsPerRun = 200;
constexpr const char* appKey = "school#bench";
constexpr const char* password = "pw";

std::string peerName(int number) { return "peer" + std::to_string(number); }

// "me" with one conversation per peer, newest last; "bob" is the peer whose messages arrive.
class Conversations {
 public:
  explicit Conversations(int conversationCount)
      : home_("message-tab-bench", "chat.sqlite", {{"id", "1"}, {"token", "T-1"}, {"easemob_username", "me"}}),
        hub_(std::make_shared<services::MessagingHub>(appKey, std::make_shared<kit::SystemClock>())) {
    me_ = connect("me");
    int sent = 0;
    for (int number = 1; number <= conversationCount; ++number) {
      const auto peer = peerName(number);
      hub_->registerAccount(peer, password);
      UserModel::saveUserModel({{"id", std::to_string(100 + number)},
                                {"nickname", "家长" + std::to_string(number)},
                                {"easemob_username", peer},
                                {"sex", number % 2 ? "1" : "2"}});
      me_->sendMessage(
          peer, services::ChatType::single,
          services::MessageContent::makeText("明天的亲子活动记得带水杯哦 [微笑] " + std::to_string(number)),
          [&sent](const services::Message&, const services::MessagingResult<>&) { ++sent; });
      if (number % 50 == 0) kit::RunLoop::main().runPending();
    }
    kit::RunLoop::main().runUntil([&] { return sent == conversationCount; }, 60);
    bob_ = connect(peerName(1));
  }
  ~Conversations() {
    bob_.reset();
    me_.reset();
    kit::RunLoop::main().runPending();
  }
  Conversations(const Conversations&) = delete;
  Conversations& operator=(const Conversations&) = delete;

  const std::shared_ptr<services::InProcessMessaging>& me() const { return me_; }

  // One more message from bob, waited for until it is counted unread.
  void messageArrives(int number) {
    const auto conversation = me_->conversation(peerName(1), services::ChatType::single, true);
    const auto unread = conversation->unreadMessagesCount();
    bob_->sendMessage("me", services::ChatType::single,
                      services::MessageContent::makeText("收到，谢谢老师 " + std::to_string(number)),
                      [](const services::Message&, const services::MessagingResult<>&) {});
    kit::RunLoop::main().runUntil([&] { return conversation->unreadMessagesCount() > unread; }, 10);
  }

 private:
  std::shared_ptr<services::InProcessMessaging> connect(const std::string& name) {
    hub_->registerAccount(name, password);
    auto client = std::make_shared<services::InProcessMessaging>(hub_, kit::AppPaths::documents() / "im" / name,
                                                                 kit::RunLoop::main());
    client->start(appKey, "pmr_production");
    (void)client->login(name, password);
    return client;
  }

  bench::BenchHome home_;
  std::shared_ptr<services::MessagingHub> hub_;
  std::shared_ptr<services::InProcessMessaging> me_;
  std::shared_ptr<services::InProcessMessaging> bob_;
};

// The message tab in a headless window, drawn once; gone before the conversations are.
class OpenTab {
 public:
  OpenTab(kit::HeadlessHost& host, const Conversations& conversations)
      : host_(host), tab_(std::make_shared<MsgListVC>(conversations.me())) {
    host_.window()->setRootContent(tab_);
    tab_->refMessageList();
    host_.drawFrame();
  }
  ~OpenTab() {
    host_.window()->setRootContent(nullptr);
    kit::RunLoop::main().runPending();
  }
  OpenTab(const OpenTab&) = delete;
  OpenTab& operator=(const OpenTab&) = delete;

  kit::TableView& table() const { return *tab_->mTableView(); }

 private:
  kit::HeadlessHost& host_;
  std::shared_ptr<MsgListVC> tab_;
};

void BM_MessageTabScrollFrame(benchmark::State& state) {
  Conversations conversations(static_cast<int>(state.range(0)));
  kit::HeadlessHost host;  // 375 x 667 at scale 2
  OpenTab tab(host, conversations);
  bench::FrameTimes frames;
  for (auto _ : state) {
    frames.time(state, [&] {
      double y = tab.table().contentOffset().y + stepPerFrame;
      if (y > tab.table().maximumContentOffset().y) y = 0;
      tab.table().setContentOffset({0, y});
      benchmark::DoNotOptimize(host.drawFrameIfNeeded());
    });
  }
  frames.report(state);
}
BENCHMARK(BM_MessageTabScrollFrame)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(framesPerRun)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From the tab shell's word that a message landed to the redrawn list with the new badge, with the
// shell's recount of the tab badge that the list asks for.
void BM_MessageTabBadgeUpdate(benchmark::State& state) {
  Conversations conversations(static_cast<int>(state.range(0)));
  kit::HeadlessHost host;
  OpenTab tab(host, conversations);
  auto& center = kit::NotificationCenter::defaultCenter();
  center.addObserver(&host, SetupUnreadMessageCountNotification, [&](const kit::Notification&) {
    benchmark::DoNotOptimize(conversations.me()->unreadMessagesCount());
  });
  bench::FrameTimes frames;
  int number = 0;
  for (auto _ : state) {
    conversations.messageArrives(++number);
    frames.time(state, [&] {
      center.post(MessageListNotification, NewMessagesLanded{{peerName(1)}});
      benchmark::DoNotOptimize(host.drawFrameIfNeeded());
    });
  }
  center.removeObserver(&host);
  frames.report(state);
}
BENCHMARK(BM_MessageTabBadgeUpdate)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(arrivalsPerRun)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
