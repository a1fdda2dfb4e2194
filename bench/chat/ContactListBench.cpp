// An address book of 2,000 friends (Chinese names of many initials, Latin names, names that start
// with a digit or have none, every user type) as the address book shows it: the pinyin sections
// built from the cached friends, then the list scrolled 9 points a frame and drawn at scale 2
// with the address book's own rows and letter bands. Goal: the sections built within one frame
// (16.7 ms), and scrolling at most 4 ms a frame on average.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/kit/ui/FrameTimes.h"
#include "bench/support/BenchHome.h"
#include "chat/contacts/ContactCell.h"
#include "chat/contacts/ContactSectionHeader.h"
#include "chat/contacts/ContactSections.h"
#include "chat/contacts/FriendModel.h"
#include "kit/host/HeadlessHost.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"

namespace {

using bench::BenchHome;

constexpr int friendCount = 2000;
constexpr double stepPerFrame = 9;
constexpr int framesPerRun = 2000;

const std::array<const char*, 20> surnames{"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                           "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗"};
const std::array<const char*, 6> roles{"妈妈", "爸爸", "奶奶", "老师", "园长", "外婆"};
const std::array<const char*, 4> latinNames{"Alice", "bob", "Cindy", "David"};

std::string nameOf(int number) {
  switch (number % 25) {
    case 0: return latinNames[static_cast<std::size_t>(number / 25) % latinNames.size()] + std::to_string(number);
    case 1: return std::to_string(number) + "班家长";
    case 2: return "";
    default:
      return std::string(surnames[static_cast<std::size_t>(number) % surnames.size()]) +
             surnames[static_cast<std::size_t>(number / 7) % surnames.size()] +
             roles[static_cast<std::size_t>(number / 3) % roles.size()];
  }
}

// The friends in the store of a throwaway home, as the address book caches them.
class CachedFriends {
 public:
  CachedFriends()
      : home_("contact-bench", "contacts.sqlite", {{"id", "1"}, {"token", "T-1"}, {"easemob_username", "pmr1"}}) {
    for (int number = 1; number <= friendCount; ++number) {
      FriendModel::saveFriend({{"id", std::to_string(number + 100)},
                               {"nickname", nameOf(number)},
                               {"realname", number % 50 == 2 ? "" : "林" + std::to_string(number)},
                               {"type", std::to_string(number % 4)},
                               {"account", "139" + std::to_string(10000000 + number)},
                               {"easemob_username", "pmr" + std::to_string(number + 100)},
                               {"sex", number % 2 ? "1" : "2"}});
    }
    friends_ = FriendModel::findFriendList();
  }

  const std::vector<FriendModel>& friends() const { return friends_; }

 private:
  BenchHome home_;
  std::vector<FriendModel> friends_;
};

// The address book's table over its sections: the same cells, bands and index.
class ContactRows : public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  explicit ContactRows(const std::vector<FriendModel>& friends) : sections_(ContactSections::of(friends)) {}

  int numberOfSectionsInTableView(kit::TableView&) override { return static_cast<int>(sections_.indexArray.size()); }
  int numberOfRowsInSection(kit::TableView&, int section) override {
    return static_cast<int>(sections_.datalist.at(static_cast<std::size_t>(section)).size());
  }
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                            const kit::IndexPath& path) override {
    auto cell = std::static_pointer_cast<ContactCell>(table.dequeueReusableCell(ContactCell::reuseIdentifier, path));
    cell->show(sections_.friendAt(static_cast<std::size_t>(path.section), static_cast<std::size_t>(path.row)));
    return cell;
  }
  std::vector<std::string> sectionIndexTitlesForTableView(kit::TableView&) override { return sections_.indexArray; }
  double heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) override { return ContactCell::rowHeight; }
  double heightForHeaderInSection(kit::TableView&, int) override { return ContactSectionHeader::height; }
  std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& table, int section) override {
    return ContactSectionHeader::make(table.frame().size.width,
                                      sections_.indexArray.at(static_cast<std::size_t>(section)));
  }

 private:
  ContactSections sections_;
};

void BM_ContactSectionsBuild(benchmark::State& state) {
  CachedFriends cache;
  bench::FrameTimes frames;
  std::size_t letters = 0;
  for (auto _ : state) {
    frames.time(state, [&] {
      const auto sections = ContactSections::of(cache.friends());
      letters = sections.indexArray.size();
      benchmark::DoNotOptimize(sections);
    });
  }
  frames.report(state);
  state.counters["letters"] = static_cast<double>(letters);
}
BENCHMARK(BM_ContactSectionsBuild)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ContactListScrollFrame(benchmark::State& state) {
  CachedFriends cache;
  {
    kit::HeadlessHost host;  // 375 x 667 at scale 2
    auto rows = std::make_shared<ContactRows>(cache.friends());
    auto table = std::make_shared<kit::TableView>();
    table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
    table->registerCellClass<ContactCell>(ContactCell::reuseIdentifier);
    table->setDataSource(rows);
    table->setDelegate(rows);
    host.window()->setRootView(table);
    host.drawFrame();
    bench::FrameTimes frames;
    for (auto _ : state) {
      frames.time(state, [&] {
        double y = table->contentOffset().y + stepPerFrame;
        if (y > table->maximumContentOffset().y) y = 0;
        table->setContentOffset({0, y});
        benchmark::DoNotOptimize(host.drawFrameIfNeeded());
      });
    }
    frames.report(state);
    host.window()->setRootView(nullptr);  // the cells go before the store that holds their friends
  }
}
BENCHMARK(BM_ContactListScrollFrame)->Iterations(framesPerRun)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
