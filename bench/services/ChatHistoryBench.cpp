// A conversation of 10,000 stored messages opened on its newest page and drawn, as a person
// opening a long chat sees it; and older pages loaded one after another and laid out, as pulling
// down through the history does. Goals: the first page drawn within 50 ms, each older page within
// 16 ms.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"
#include "kit/host/HeadlessHost.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "services/chatkit/ChatViewController.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessagingHub.h"

namespace {

constexpr int storedMessages = 10'000;
constexpr const char* appKey = "school#bench";

// Ann's client with 10,000 messages in her chat with bob, made once for every benchmark.
struct StoredConversation {
  StoredConversation() {
    std::filesystem::remove_all(folder);
    hub = std::make_shared<services::MessagingHub>(appKey, std::make_shared<kit::SystemClock>());
    hub->registerAccount("ann", "pw-ann");
    hub->registerAccount("bob", "pw-bob");
    ann = std::make_shared<services::InProcessMessaging>(hub, folder / "ann", kit::RunLoop::main());
    ann->start(appKey, "pmr_production");
    (void)ann->login("ann", "pw-ann");
    int finished = 0;
    for (int index = 0; index < storedMessages; ++index) {
      const auto text = index % 3 ? "今天的午饭是米饭和青菜，孩子们吃得很香。消息 " + std::to_string(index)
                                  : "Message " + std::to_string(index);
      ann->sendMessage("bob", services::ChatType::single, services::MessageContent::makeText(text),
                       [&finished](const services::Message&, const services::MessagingResult<>&) { ++finished; });
      if (index % 100 == 99) kit::RunLoop::main().runPending();
    }
    kit::RunLoop::main().runUntil([&] { return finished == storedMessages; }, 60);
  }
  ~StoredConversation() { std::filesystem::remove_all(folder); }

  std::filesystem::path folder = std::filesystem::temp_directory_path() / "pomaru-chat-history-bench";
  std::shared_ptr<services::MessagingHub> hub;
  std::shared_ptr<services::InProcessMessaging> ann;
};

StoredConversation& stored() {
  static StoredConversation conversation;
  return conversation;
}

// The chat screen on a stack in a headless window, drawn once.
struct OpenChat {
  explicit OpenChat(kit::HeadlessHost& host) : host(host) {
    screen = std::make_shared<services::ChatViewController>(stored().ann, "bob", services::ChatType::single);
    screen->setShowsRefreshHeader(true);
    host.window()->setRootContent(kit::NavigationController::withRootViewController(screen));
    host.drawFrame();
  }
  ~OpenChat() {
    host.window()->setRootContent(nullptr);
    kit::RunLoop::main().runPending();
  }

  kit::HeadlessHost& host;
  std::shared_ptr<services::ChatViewController> screen;
};

void BM_OpenNewestPage(benchmark::State& state) {
  stored();
  kit::HeadlessHost host;  // 375 x 667 at scale 2
  std::optional<OpenChat> chat;
  for (auto _ : state) {
    chat.emplace(host);
    benchmark::DoNotOptimize(chat->screen->rows().size());
    state.PauseTiming();
    chat.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenNewestPage)->Unit(benchmark::kMillisecond);

// Each step pulls the next older page in above the rows and lays the table out with it in view;
// at the start of the conversation the screen opens again (untimed).
void BM_LoadOlderPage(benchmark::State& state) {
  stored();
  kit::HeadlessHost host;
  std::optional<OpenChat> chat(std::in_place, host);
  for (auto _ : state) {
    if (chat->screen->loadOlderMessages() == 0) {
      state.PauseTiming();
      chat.reset();
      chat.emplace(host);
      state.ResumeTiming();
      chat->screen->loadOlderMessages();
    }
    benchmark::DoNotOptimize(host.drawFrameIfNeeded());
  }
  state.counters["rows"] = static_cast<double>(chat->screen->rows().size());
}
BENCHMARK(BM_LoadOlderPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
