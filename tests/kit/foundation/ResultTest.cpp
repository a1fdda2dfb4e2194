#include "kit/foundation/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

namespace kit {
namespace {

// A value converts by itself; an error only through failure(), so neither is taken for the other.
static_assert(std::is_convertible_v<int, Result<int>>);
static_assert(!std::is_convertible_v<Error, Result<int>>);
static_assert(!std::is_convertible_v<Error, Result<std::string>>);
static_assert(!std::is_default_constructible_v<Result<int>>);
static_assert(!std::is_convertible_v<Result<int>, bool>);

Result<int> parsePositive(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text == "0") {
    return failure(Error::described("Parse", "\"" + text + "\" is not a positive number"));
  }
  return std::stoi(text);
}

TEST(ResultTest, HoldsEitherTheValueOrTheError) {
  const auto number = parsePositive("42");
  ASSERT_TRUE(number);
  EXPECT_TRUE(number.ok());
  EXPECT_EQ(number.value(), 42);
  EXPECT_EQ(*number, 42);

  const auto refused = parsePositive("x");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), Error::described("Parse", "\"x\" is not a positive number"));
  EXPECT_EQ(refused.valueOr(7), 7);
}

TEST(ResultTest, CarriesMoveOnlyValuesAndOtherErrorTypes) {
  Result<std::unique_ptr<std::string>> made = std::make_unique<std::string>("window");
  ASSERT_TRUE(made);
  EXPECT_EQ((*made)->size(), 6u);
  const std::unique_ptr<std::string> taken = std::move(made).value();
  EXPECT_EQ(*taken, "window");

  enum class Refusal { notLoggedIn = 104 };
  const Result<std::string, Refusal> refused = failure(Refusal::notLoggedIn);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), Refusal::notLoggedIn);
}

TEST(ResultTest, VoidResultIsASuccessOrAnError) {
  const Result<void> done;
  EXPECT_TRUE(done);
  const Result<void> failed = failure(Error::described("Store", "disk full"));
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().description, "disk full");
}

Result<int> sumOfPositives(const std::string& first, const std::string& second) {
  const int a = KIT_TRY(parsePositive(first));
  const int b = KIT_TRY(parsePositive(second));
  return a + b;
}

Result<void, std::string> nonEmpty(const std::string& text) {
  if (text.empty()) return failure(std::string("empty"));
  return {};
}

Result<void, std::string> checkedTwice(const std::string& text, int& steps) {
  ++steps;
  KIT_TRY(nonEmpty(text));
  ++steps;
  return {};
}

TEST(ResultTest, TryPassesTheFirstFailureUpAndGoesOnWithTheValue) {
  EXPECT_EQ(sumOfPositives("2", "40").value(), 42);
  EXPECT_EQ(sumOfPositives("2", "x").error().description, "\"x\" is not a positive number");
  EXPECT_EQ(sumOfPositives("", "x").error().description, "\"\" is not a positive number");

  int steps = 0;
  EXPECT_TRUE(checkedTwice("a", steps));
  EXPECT_EQ(steps, 2);
  steps = 0;
  EXPECT_EQ(checkedTwice("", steps).error(), "empty");
  EXPECT_EQ(steps, 1);

  // A move-only value comes out of the helper moved, not copied.
  const auto made = []() -> Result<std::unique_ptr<int>> {
    auto pointer = KIT_TRY(Result<std::unique_ptr<int>>(std::make_unique<int>(7)));
    return pointer;
  }();
  EXPECT_EQ(**made, 7);
}

TEST(ResultDeathTest, AskingTheWrongSideIsAProgrammingError) {
  const auto refused = parsePositive("");
  EXPECT_DEATH((void)refused.value(), "value\\(\\) asked of a failure");
  const auto number = parsePositive("3");
  EXPECT_DEATH((void)number.error(), "error\\(\\) asked of a success");
  const Result<void> failed = failure(Error::described("Store", "disk full"));
  EXPECT_DEATH(failed.value(), "value\\(\\) asked of a failure");
}

}  // namespace
}  // namespace kit
