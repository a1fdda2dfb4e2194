/*
 * Checks the value helpers that turn loosely typed server values into text, dictionaries and
 * arrays. It also checks the integer reading of text and the key order that compares runs of
 * digits by value. Each case table pairs an input with the one answer it must give.
 */
#include <gtest/gtest.h>

#include "core/helpers/FuncPublic.h"
#include "core/text/NumberText.h"
#include "core/text/NumericKeyOrder.h"

namespace {

// Whole doubles print without a fraction (2.0 gives "2"), true gives "1", and both null and the
// exact string "null" give an empty text, while "NULL" stays as it is.
TEST(FuncPublicValues, ObjTostr) {
  const struct {
    kit::Value value;
    const char* text;
  } cases[] = {
      {0, "0"},         {1, "1"},      {2.5, "2.5"},     {-3, "-3"},  {2.0, "2"}, {"null", ""},
      {"NULL", "NULL"}, {nullptr, ""}, {"text", "text"}, {true, "1"}, {" ", " "}, {12345678901234LL, "12345678901234"},
  };
  for (const auto& c : cases) EXPECT_EQ(FuncPublic::objTostr(c.value), c.text) << c.value.dump();
}

// Whitespace alone, including the ideographic space U+3000, counts as empty; zero, "0", "null" and
// empty containers do not.
TEST(FuncPublicValues, IsEmpty) {
  const struct {
    kit::Value value;
    bool empty;
  } cases[] = {
      {nullptr, true},
      {"", true},
      {"   \n", true},
      {"\t\r\n", true},
      {"\u3000", true},
      {" a ", false},
      {0, false},
      {"0", false},
      {"null", false},
      {kit::Value::object(), false},
      {kit::Value::array(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(FuncPublic::isEmpty(c.value), c.empty) << c.value.dump();
}

// Anything not of the asked kind becomes an empty container of that kind.
TEST(FuncPublicValues, ObjToDicAndObjToArrayKeepOnlyTheirKind) {
  const kit::Value dictionary = {{"a", 1}};
  const kit::Value array = {1, 2};
  EXPECT_EQ(FuncPublic::objToDic(dictionary), dictionary);
  EXPECT_EQ(FuncPublic::objToDic(array), kit::Value::object());
  EXPECT_EQ(FuncPublic::objToDic(nullptr), kit::Value::object());
  EXPECT_EQ(FuncPublic::objToArray(array), array);
  EXPECT_EQ(FuncPublic::objToArray("x"), kit::Value::array());
  EXPECT_EQ(FuncPublic::objToArray(dictionary), kit::Value::array());
}

// Null and blank values under a dictionary's own keys become empty strings; nested dictionaries,
// arrays and plain strings pass through unchanged.
TEST(FuncPublicValues, ReplaceIsNullVisitsOnlyTheTopLevel) {
  const kit::Value input = {{"null", nullptr}, {"blank", "  \n"}, {"zero", 0}, {"nested", {{"inner", nullptr}}}};
  const kit::Value expected = {{"null", ""}, {"blank", ""}, {"zero", 0}, {"nested", {{"inner", nullptr}}}};
  EXPECT_EQ(FuncPublic::replaceIsNULL(input), expected);
  EXPECT_EQ(FuncPublic::replaceIsNULL(kit::Value::array({nullptr})), kit::Value::array({nullptr}));
  EXPECT_EQ(FuncPublic::replaceIsNULL("text"), "text");
}

// Leading whitespace and a sign are accepted, reading stops at the first non-digit, and text
// without digits gives 0. Values past the int range clamp to its ends.
TEST(NumberText, IntegerValueReadsLeadingDigits) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"200", 200},
               {" 405 ", 405},
               {"-3", -3},
               {"+7", 7},
               {"12a", 12},
               {"2.5", 2},
               {"", 0},
               {"abc", 0},
               {"99999999999", 2147483647},
               {"-99999999999", -2147483648}};
  for (const auto& c : cases) EXPECT_EQ(NumberText::integerValue(c.text), c.value) << c.text;
}

// Digit runs compare as numbers, so 2 comes before 10; "a" orders after "B", and a prefix comes
// first. Descending order puts "b" ahead of "a10", "a9" and "a".
TEST(NumericKeyOrder, DigitRunsCompareByValue) {
  EXPECT_EQ(NumericKeyOrder::descending({"a9", "b", "a10", "a"}), (std::vector<std::string>{"b", "a10", "a9", "a"}));
  EXPECT_LT(NumericKeyOrder::compare("x2y", "x10y"), 0);
  EXPECT_GT(NumericKeyOrder::compare("a", "B"), 0);
  EXPECT_LT(NumericKeyOrder::compare("page", "page_size"), 0);
  EXPECT_EQ(NumericKeyOrder::compare("id", "id"), 0);
}

}  // namespace
