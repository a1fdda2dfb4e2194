#include "services/chatkit/EmojiTable.h"

#include <array>

namespace services {
namespace {

// Every emoji is one code point with colour presentation by default, so it draws in colour
// without a variation selector and deletes as one character.
constexpr std::array<EmojiEntry, 40> entries{{
    {"[微笑]", "\U0001F60A"}, {"[大笑]", "\U0001F603"}, {"[憨笑]", "\U0001F604"}, {"[眨眼]", "\U0001F609"},
    {"[色]", "\U0001F60D"},   {"[亲亲]", "\U0001F618"}, {"[害羞]", "\U0001F633"}, {"[得意]", "\U0001F60E"},
    {"[调皮]", "\U0001F61C"}, {"[流泪]", "\U0001F622"}, {"[大哭]", "\U0001F62D"}, {"[发怒]", "\U0001F620"},
    {"[生气]", "\U0001F621"}, {"[惊讶]", "\U0001F632"}, {"[惊恐]", "\U0001F631"}, {"[睡觉]", "\U0001F634"},
    {"[难过]", "\U0001F61E"}, {"[尴尬]", "\U0001F605"}, {"[无语]", "\U0001F612"}, {"[疑问]", "\U0001F615"},
    {"[晕]", "\U0001F635"},   {"[口罩]", "\U0001F637"}, {"[笑哭]", "\U0001F602"}, {"[呲牙]", "\U0001F601"},
    {"[天使]", "\U0001F607"}, {"[恶魔]", "\U0001F608"}, {"[吐舌]", "\U0001F61B"}, {"[冷汗]", "\U0001F613"},
    {"[强]", "\U0001F44D"},   {"[弱]", "\U0001F44E"},   {"[OK]", "\U0001F44C"},   {"[鼓掌]", "\U0001F44F"},
    {"[拳头]", "\U0001F44A"}, {"[爱心]", "\U0001F496"}, {"[心碎]", "\U0001F494"}, {"[玫瑰]", "\U0001F339"},
    {"[太阳]", "\U0001F31E"}, {"[月亮]", "\U0001F319"}, {"[礼物]", "\U0001F381"}, {"[蛋糕]", "\U0001F382"},
}};

}  // namespace

std::span<const EmojiEntry> emojiTable() { return entries; }

}  // namespace services
