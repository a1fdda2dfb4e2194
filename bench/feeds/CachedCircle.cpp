/*
 * Fills a throwaway home's circle cache with `postCount` generated posts, handing CachedRecords
 * the saver that stores each one through GroupModel. Every field follows from the post id alone,
 * so each run caches the same feed, and ids, counts and reply names are derived to agree with one
 * another.
 */
#include "bench/feeds/CachedCircle.h"

#include <cstdint>
#include <string>
#include <utility>

#include "bench/feeds/CachedImages.h"
#include "feeds/circle/GroupCellMedia.h"
#include "feeds/circle/GroupModel.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Value.h"

namespace bench {

namespace {

constexpr const char* host = "http://127.0.0.1/";
const char* const names[] = {"王老师", "李老师", "小明妈妈", "朵朵爸爸", "乐乐奶奶", "园长"};
const char* const texts[] = {
    "今天的春游孩子们都很开心，谢谢老师们的照片！",
    "下午的手工课，大家做了自己的小灯笼，回家记得挂起来哦。",
    "明天请带好水杯和一件外套，天气转凉了。户外活动照常进行，家长们放心。",
    "",
    "宝贝第一次自己穿鞋子，进步很大 👍",
};

// The id and nickname come from the same number % 6, so user(7) is id 2 with the second name; the
// head picture's URL follows the id.
kit::Value user(int number) {
  const std::string id = std::to_string(number % 6 + 1);
  return {{"nickname", names[number % 6]},
          {"easemob_username", "pmr" + id},
          {"headerpic", std::string(host) + "head/" + id + ".jpg"}};
}

// None to four comments, some replying to the one before, and a dozen on every seventeenth post.
kit::Value comments(std::int64_t postId) {
  // Post 34 gets 12 comments and post 3 gets three, ids 300 to 302; with at most 12 per post,
  // postId * 100 + number stays unique.
  const int count = postId % 17 == 0 ? 12 : static_cast<int>(postId % 5);
  kit::Value list = kit::Value::array();
  for (int number = 0; number < count; ++number) {
    // An odd comment replies to the one before it: names[(number + 5) % 6] is the nickname
    // user(number - 1) carries.
    const bool reply = number % 2 == 1;
    list.push_back({{"id", std::to_string(postId * 100 + number)},
                    {"group_id", std::to_string(postId)},
                    {"account_id", std::to_string(number % 6 + 1)},
                    {"content", reply ? "好的，谢谢老师！" : "孩子回家一直在说今天的活动，太棒了 🌸"},
                    {"reply_to_account_name", reply ? names[(number + 5) % 6] : ""},
                    {"user", user(number)}});
  }
  return list;
}

kit::Value praises(std::int64_t postId) {
  kit::Value list = kit::Value::array();
  for (int number = 0; number < postId % 4; ++number) {
    // For number 0 to 2, user(number + 2) carries id number + 3, which the praise's own id
    // repeats; post 7 gets praise ids 70 to 72.
    kit::Value praise = user(number + 2);
    praise["praise_id"] = std::to_string(postId * 10 + number);
    praise["group_id"] = std::to_string(postId);
    praise["id"] = std::to_string(number + 3);
    list.push_back(std::move(praise));
  }
  return list;
}

kit::Value post(std::int64_t postId) {
  // Built first so that the praise and comment counts are the sizes of the lists stored with them.
  const kit::Value praiseList = praises(postId);
  const kit::Value commentList = comments(postId);
  return {{"id", std::to_string(postId)},
          {"add_time", "2026-11-" + std::to_string(10 + postId % 20) + " 09:30:00"},
          {"categ", "class"},
          {"source", "1"},
          {"content", texts[postId % 5]},
          {"praise", std::to_string(praiseList.size())},
          {"comment", std::to_string(commentList.size())},
          {"isPraise", postId % 3 == 0 ? "1" : "0"},
          {"piclist", demoPictures(postId)},
          {"user", user(static_cast<int>(postId))},
          {"praise_list", praiseList},
          {"comment_list", commentList}};
}

}  // namespace

CachedCircle::CachedCircle(int postCount)
    : CachedRecords({"group-feed-bench",
                     "circle.sqlite",
                     {{"id", "1"}, {"nickname", "王老师"}, {"token", "T-1"}, {"easemob_username", "pmr1"}}},
                    GroupCellMedia::tileSide(kit::Device::screenWidth()), postCount,
                    [](std::int64_t postId) { return GroupModel::saveGroupData(post(postId), true); }) {}

}  // namespace bench
