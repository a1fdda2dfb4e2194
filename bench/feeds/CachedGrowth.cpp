/*
 * Fills a throwaway home's growth cache with `recordCount` generated records, handing
 * CachedRecords the saver that stores each one through GrowModel. Each field follows from the
 * record id alone, so every run caches the same feed, and authors, reply names and praisers are
 * derived to agree.
 */
#include "bench/feeds/CachedGrowth.h"

#include <cstdint>
#include <string>
#include <utility>

#include "bench/feeds/CachedImages.h"
#include "feeds/grow/GrowCellMedia.h"
#include "feeds/grow/GrowModel.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Value.h"

namespace bench {

namespace {

const char* const names[] = {"小明妈妈", "朵朵爸爸", "乐乐奶奶", "王老师"};
const char* const texts[] = {
    "第一次自己骑车，摔了两次也没哭，晚上还说明天要再骑。",
    "",
    "今天学会了系鞋带 🎉",
    "周末去了植物园，认识了好多种树叶，回家做了一张树叶画，贴在冰箱上。",
};

// Id, nickname and sex all follow number: author(5) is id 2 with the second name and sex "2".
kit::Value author(int number) {
  const std::string id = std::to_string(number % 4 + 1);
  return {{"nickname", names[number % 4]},
          {"easemob_username", "pmr" + id},
          {"headerpic", "http://127.0.0.1/head/" + id + ".jpg"},
          {"sex", number % 2 == 0 ? "1" : "2"}};
}

// None to three comments, every other one a reply, and ten on every thirteenth record.
kit::Value comments(std::int64_t recordId) {
  // Record 26 gets ten comments and record 7 three; with at most ten, recordId * 100 + number
  // stays unique, and the minute in add_time runs 10:00 to 10:09.
  const int count = recordId % 13 == 0 ? 10 : static_cast<int>(recordId % 4);
  kit::Value list = kit::Value::array();
  for (int number = 0; number < count; ++number) {
    // Odd comments reply to the one before: names[(number + 3) % 4] is author(number - 1)'s
    // nickname.
    const bool reply = number % 2 == 1;
    kit::Value comment = {{"id", std::to_string(recordId * 100 + number)},
                          {"add_time", "2026-11-20 10:0" + std::to_string(number % 10) + ":00"},
                          {"account_id", std::to_string(number % 4 + 1)},
                          {"content", reply ? "谢谢老师的照顾！" : "真棒，宝贝又长大了一点 🌱"},
                          {"reply_to_account_name", reply ? names[(number + 3) % 4] : ""},
                          {"user", author(number)}};
    list.push_back(std::move(comment));
  }
  return list;
}

kit::Value praises(std::int64_t recordId) {
  kit::Value list = kit::Value::array();
  // Record 5 gets two praises, ids 50 and 51, from account 2 with the second name and account 3
  // with the third, matching author(1) and author(2).
  for (int number = 0; number < recordId % 3; ++number) {
    list.push_back({{"id", std::to_string(recordId * 10 + number)},
                    {"account_id", std::to_string(number + 2)},
                    {"nickname", names[(number + 1) % 4]},
                    {"easemob_username", "pmr" + std::to_string(number + 2)}});
  }
  return list;
}

kit::Value record(std::int64_t recordId) {
  // Every fourth record carries the height and weight line; the rest leave both empty.
  const bool weighed = recordId % 4 == 0;
  // The account_id repeats the id that author(recordId) carries.
  return {{"id", std::to_string(recordId)},
          {"add_time", "2026-11-" + std::to_string(10 + recordId % 20) + " 08:30:00"},
          {"account_id", std::to_string(recordId % 4 + 1)},
          {"height", weighed ? "105" : ""},
          {"weight", weighed ? "18" : ""},
          {"content", texts[recordId % 4]},
          {"piclist", demoPictures(recordId)},
          {"user", author(static_cast<int>(recordId))},
          {"praise", praises(recordId)},
          {"comment", comments(recordId)}};
}

}  // namespace

CachedGrowth::CachedGrowth(int recordCount)
    : CachedRecords({"grow-feed-bench",
                     "grow.sqlite",
                     {{"id", "1"}, {"nickname", "小明妈妈"}, {"token", "T-1"}, {"easemob_username", "pmr1"}}},
                    GrowCellMedia::tileSide(kit::Device::screenWidth()), recordCount,
                    [](std::int64_t recordId) { return GrowModel::saveGrowData(record(recordId), true); }) {}

}  // namespace bench
