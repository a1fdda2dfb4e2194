/*
 * Checks school::HttpPattern, whose literal text must match the path whole and whose braces
 * capture. `{}` takes one non-empty segment without a slash, `{[...]}` a non-empty run of that
 * class, `{a|b}` one alternative, `{*}` any rest including empty, and `{+}` a non-empty rest,
 * while a backslash escapes a brace. Each case is turned into its list of captures, or nothing,
 * and compared with the expected outcome. Further tests cover very long paths, patterns that
 * construction rejects with std::logic_error, and literalPattern, which escapes text so that it
 * matches only itself.
 */
#include "server/routing/HttpPattern.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using school::HttpPattern;

// The captures of `path`, or nothing when it does not match.
std::optional<std::vector<std::string>> capturesOf(const HttpPattern& pattern, std::string_view path) {
  // The captures are filled only on a match, and only the first captureCount() of them belong to
  // this pattern, so only those are copied.
  HttpPattern::Captures captures;
  if (!pattern.match(path, captures)) return std::nullopt;
  return std::vector<std::string>(captures.begin(), captures.begin() + pattern.captureCount());
}

using Captured = std::vector<std::string>;

// Matching is case-sensitive and needs the whole path. For example, "/im/login/" fails on its
// trailing slash, and in "/pages/a.html.html" the dot is outside the class, so the capture cannot
// stretch over it.
TEST(HttpPatternTest, MatchesWholePathsAndCapturesWhatTheyName) {
  const struct {
    const char* pattern;
    std::string path;
    std::optional<Captured> captured;
  } cases[] = {
      {"/im/login", "/im/login", Captured{}},
      {"/im/login", "/im/login/", std::nullopt},
      {"/im/login", "/im/logi", std::nullopt},
      {"/im/login", "/IM/login", std::nullopt},
      {"/im/files/{}", "/im/files/a.jpg", Captured{"a.jpg"}},
      {"/im/files/{}", "/im/files/", std::nullopt},
      {"/im/files/{}", "/im/files/a/b", std::nullopt},
      {"/pages/{[a-z0-9-]}.html", "/pages/kindergarten-1.html", Captured{"kindergarten-1"}},
      {"/pages/{[a-z0-9-]}.html", "/pages/a.html.html", std::nullopt},
      {"/pages/{[a-z0-9-]}.html", "/pages/.html", std::nullopt},
      {"/pages/{[a-z0-9-]}.html", "/pages/A.html", std::nullopt},
      {"/pages/{[a-z0-9-]}.html", "/pages/a/b.html", std::nullopt},
      {"/pages/{[a-z0-9-]}.html", "/pages/a.htm", std::nullopt},
      {"/pages/{}.html", "/pages/a.b.html", Captured{"a.b"}},
      {"/m/{about|help}", "/m/help", Captured{"help"}},
      {"/m/{about|help}", "/m/helpme", std::nullopt},
      {"/m/{about|help}", "/m/hel", std::nullopt},
      {"/{Mobilev4|EaseMob}/{*}", "/EaseMob/Friend/list", Captured{"EaseMob", "Friend/list"}},
      {"/{Mobilev4|EaseMob}/{*}", "/Mobilev4/", Captured{"Mobilev4", ""}},
      {"/{Mobilev4|EaseMob}/{*}", "/Mobilev4/a\nb", Captured{"Mobilev4", "a\nb"}},
      {"/{Mobilev4|EaseMob}/{*}", "/Mobilev4", std::nullopt},
      {"/{Mobilev4|EaseMob}/{*}", "/Other/x", std::nullopt},
      {"/img/{+}", "/img/a/b@100w", Captured{"a/b@100w"}},
      {"/img/{+}", "/img/", std::nullopt},
      {"/oss/{*}", "/oss/", Captured{""}},
      {"/{}/{}/x", "/a/b/x", Captured{"a", "b"}},
      {"/{}/{}/x", "/a//x", std::nullopt},
      {"/a\\{b\\}", "/a{b}", Captured{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.path);
    // A fresh pattern is built for each case, so no state carries from one case to the next.
    EXPECT_EQ(capturesOf(HttpPattern(c.pattern), c.path), c.captured);
  }
}

TEST(HttpPatternTest, PathsOfAnyLengthAreMatchedWithoutRecursion) {
  // A backtracking matcher recursed once a character and ran out of stack here.
  const std::string letters(16 * 1024 * 1024, 'a');
  EXPECT_EQ(capturesOf(HttpPattern("/{Mobilev4|EaseMob}/{*}"), "/Mobilev4/" + letters),
            (Captured{"Mobilev4", letters}));
  // `{}` has no slash in these 16 MiB, so it takes all of them as one capture.
  EXPECT_EQ(capturesOf(HttpPattern("/im/files/{}"), "/im/files/" + letters), Captured{letters});
  // The class run consumes every letter and then finds no ".html" after it, so the match fails
  // after a single pass and is not retried at shorter lengths.
  EXPECT_EQ(capturesOf(HttpPattern("/pages/{[a-z0-9-]}.html"), "/pages/" + letters), std::nullopt);
}

// Each of these is refused when it is built. The cases are captures with nothing or only
// capturable text between them, `{*}` followed by more text, unbalanced braces, a trailing
// backslash, an empty alternative, and an alternative holding a slash. Five captures are refused
// too, even though two are accepted above.
TEST(HttpPatternTest, APatternWhoseCapturesCannotBeFoundWithoutTryingIsAProgrammingError) {
  for (const char* pattern :
       {"/a/{}{}", "/a/{}-{}", "/a/{*}/b", "/a/{", "/a/}", "/a\\", "/{a||b}", "/{a/b|c}", "/{}/{}/{}/{}/{}"}) {
    SCOPED_TRACE(pattern);
    EXPECT_THROW(HttpPattern{pattern}, std::logic_error);
  }
}

TEST(HttpPatternTest, ALiteralPatternMatchesItsTextAlone) {
  const std::string text = "/a{b}\\c*";
  // The escaped text, braces, backslash and star included, matches only itself and captures
  // nothing. Appending "/{}" to it still gives a working pattern.
  EXPECT_EQ(capturesOf(HttpPattern(school::literalPattern(text)), text), Captured{});
  EXPECT_EQ(capturesOf(HttpPattern(school::literalPattern(text) + "/{}"), text + "/x"), Captured{"x"});
}

}  // namespace
