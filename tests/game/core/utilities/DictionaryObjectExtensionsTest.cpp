#include "game/core/utilities/DictionaryObjectExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace DictionaryObjectExtensions;
using engine::Value;

Dictionary Sample() {
  Dictionary d;
  d["i32"] = 5;
  d["i64"] = int64_t{4294967297};
  d["float"] = 2.9f;
  d["negative"] = -2.9;
  d["text"] = " 42 ";
  d["fraction"] = "4.5";
  d["grouped"] = "1,234.5";
  d["bad"] = "abc";
  d["flag"] = true;
  d["null"] = nullptr;
  d["empty"] = "";
  d["tiny"] = 0.1;
  d["list"] = std::make_shared<engine::ValueList>();
  return d;
}

TEST(DictionaryReaders, GetInt) {
  Dictionary d = Sample();
  struct Case {
    const char* key;
    int32_t expected;
  } cases[] = {{"i32", 5},     {"i64", 1},  {"float", 2},  {"negative", -2}, {"text", 42}, {"fraction", -1},
               {"flag", -1},   {"null", -1}, {"missing", -1}, {"bad", -1},    {"list", -1}};
  for (const auto& c : cases) EXPECT_EQ(GetInt(d, c.key, -1), c.expected) << c.key;
  d["huge"] = 1e20;
  EXPECT_EQ(GetInt(d, "huge", -1), -1);  // no undefined conversion
}

TEST(DictionaryReaders, GetFloatAndGetString) {
  Dictionary d = Sample();
  d["i64"] = int64_t{3};
  EXPECT_EQ(GetFloat(d, "i64"), 3.0f);
  EXPECT_EQ(GetFloat(d, "tiny"), 0.1f);
  EXPECT_EQ(GetFloat(d, "grouped"), 1234.5f);
  EXPECT_EQ(GetFloat(d, "bad", 7), 7.0f);
  EXPECT_EQ(GetFloat(d, "flag", 7), 7.0f);
  EXPECT_EQ(GetString(d, "i32", "x"), "5");
  EXPECT_EQ(GetString(d, "flag", "x"), "True");
  EXPECT_EQ(GetString(d, "null", "x"), "x");
  EXPECT_EQ(GetString(d, "missing", "x"), "x");
  EXPECT_EQ(GetString(d, "empty", "x"), "");
}

TEST(DictionaryReaders, GetDictionary) {
  Dictionary d = Sample();
  auto nested = std::make_shared<Dictionary>();
  (*nested)["a"] = 1;
  d["nested"] = nested;
  d["node"] = std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::parse(R"({"b":2,"c":{"d":"e"}})"));
  EXPECT_EQ(GetDictionary(d, "nested"), nested);  // the same object
  auto fromNode = GetDictionary(d, "node");
  ASSERT_TRUE(fromNode);
  EXPECT_EQ(GetInt(*fromNode, "b"), 2);
  EXPECT_EQ(GetString(*GetDictionary(*fromNode, "c"), "d"), "e");
  EXPECT_EQ(GetDictionary(d, "list"), nullptr);
  EXPECT_EQ(GetDictionary(d, "missing", nested), nested);
}

TEST(DictionaryReaders, RandomKeys) {
  std::map<std::string, int> dict{{"a", 1}, {"b", 2}, {"c", 3}};
  std::set<std::string> all{"a", "b", "c"}, notB{"a", "c"};
  std::map<std::string, int> seen;
  for (int i = 0; i < 300; ++i) {
    ++seen[GetRandomKey(dict)];
    EXPECT_EQ(GetRandomKey(dict, &notB), "b");
    EXPECT_TRUE(dict.count(GetRandomKey(dict, &all)));
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(GetRandomKey(dict, static_cast<const std::set<std::string>*>(nullptr)).size(), 1u);
  std::map<std::string, int> empty;
  EXPECT_THROW(GetRandomKey(empty), engine::InvalidOperation);
  EXPECT_EQ(GetRandomKey(empty, &all), "");
}

}  // namespace
