/*
 * Exercises the reflection-style JSON layer: records list their members in Fields(), and the same
 * list drives writing, reading and the search for unknown members. The tests cover round trips,
 * bad input that must leave defaults in place, limits on depth, range and message size, and two
 * pairs of routes that have to agree. Text written directly must equal the text of the tree, and
 * text read directly must give the record and errors that reading its tree gives. Types without an
 * equality operator are compared through their serialized text.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/log/Log.h"

using namespace engine;
using namespace engine::json;

namespace {

// The values run from 0 to 2; larger ones cast in the tests below stand for enum values without a
// name.
enum class Rarity { Common, Rare, Epic };

// The defaults are neither zero nor empty, so a member that was not read can be told from one that
// was cleared.
struct Inner {
  int32_t level = 1;
  std::string name = "gear";
  bool operator==(const Inner&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("level", &Inner::level), Field("name", &Inner::name)}; }
};

// Deliberately has no Fields() and is not registered, unlike the derived type. The virtual
// destructor makes deletion through the base and dynamic_cast work.
struct Shape {
  virtual ~Shape() = default;
  float size = 1;
};
struct Circle : Shape {
  float radius = 2;
  // The inherited member is listed here as well, since the base has no list of its own.
  static constexpr auto Fields() { return std::tuple{Field("size", &Circle::size), Field("radius", &Circle::radius)}; }
};

// One member for each kind of value the layer handles, with the polymorphic pointer last.
struct Sample {
  int64_t big = 5;
  double ratio = 0.5;
  Rarity rarity = Rarity::Rare;
  std::optional<std::string> note;
  std::vector<Inner> items;
  std::map<std::string, int32_t> counts;
  DateTime when = DateTime(2024, 2, 29, 13, 5, 9, DateTimeKind::Utc);
  std::unique_ptr<Shape> shape;
  static constexpr auto Fields() {
    return std::tuple{Field("big", &Sample::big),     Field("ratio", &Sample::ratio),
                      Field("rarity", &Sample::rarity), Field("note", &Sample::note),
                      Field("items", &Sample::items), Field("counts", &Sample::counts),
                      Field("when", &Sample::when),   Field("shape", &Sample::shape)};
  }
};

}  // namespace

// The specialization must stand in a namespace that encloses the template and come before the
// first use that needs it, so the unnamed namespace is closed above and reopened below.
template <>
struct engine::json::EnumNames<Rarity> {
  static constexpr std::array<std::pair<Rarity, std::string_view>, 3> values{
      {{Rarity::Common, "Common"}, {Rarity::Rare, "Rare"}, {Rarity::Epic, "Epic"}}};
};

namespace {

// The expected text shows three rules at once: members follow the order of Fields(), the empty
// note is left out, and the registered type name goes first as "$type", from which the reader
// knows to build a Circle.
TEST(Json, WritesInFieldOrderAndReadsBack) {
  Polymorphic<Shape>::Register<Circle>();
  Sample s;
  s.items = {{3, "a"}, {4, "b"}};
  s.counts = {{"x", 1}};
  s.shape = std::make_unique<Circle>();
  std::string text = Serialize(s);
  EXPECT_EQ(text,
            R"({"big":5,"ratio":0.5,"rarity":"Rare","items":[{"level":3,"name":"a"},{"level":4,"name":"b"}],)"
            R"("counts":{"x":1},"when":"2024-02-29T13:05:09.0000000Z","shape":{"$type":"Circle","size":1.0,"radius":2.0}})");
  Sample back;
  ASSERT_TRUE(PopulateFromText(text, back).ok());
  EXPECT_EQ(back.items, s.items);
  EXPECT_EQ(back.when, s.when);
  ASSERT_TRUE(dynamic_cast<Circle*>(back.shape.get()));
  // Sample has no equality operator, so writing it again compares the members not checked above.
  EXPECT_EQ(Serialize(back), text);
}

TEST(Json, BadMembersKeepTheirDefaultsAndAreReported) {
  Sample s;
  LogCapture log;
  ReadOptions options;
  options.log = true;
  options.context = "Sample";
  auto result = PopulateFromText(
      R"({"big":"12","ratio":"x","rarity":"Legendary","items":[{"level":2.5},{"level":7}],"when":"yesterday","extra":1})", s,
      options);
  EXPECT_EQ(s.big, 12) << "quoted 64-bit numbers are accepted";
  EXPECT_EQ(s.ratio, 0.5);
  EXPECT_EQ(s.rarity, Rarity::Rare);
  ASSERT_EQ(s.items.size(), 2u) << "an element with a bad member keeps that member's default";
  EXPECT_EQ(s.items[0].level, 1);
  EXPECT_EQ(s.items[1].level, 7);
  // The four are ratio, rarity, the first item's level of 2.5, and when. The unknown "extra" is
  // not among them because rejectUnknown is still off.
  EXPECT_EQ(result.errors.size(), 4u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sample: ratio: expected a number"));
  options.rejectUnknown = true;
  options.log = false;
  EXPECT_EQ(PopulateFromText(R"({"extra":1})", s, options).errors.size(), 1u);
  EXPECT_FALSE(PopulateFromText("{not json", s).ok());
}

TEST(Json, OmitsDefaultsAndReadsCaseInsensitively) {
  Inner i;
  i.level = 9;
  // The name still equals its default "gear", so only level is written.
  EXPECT_EQ(Serialize(i, {.omitDefaults = true}), R"({"level":9})");
  Inner back;
  ReadOptions options;
  options.caseInsensitive = true;
  EXPECT_TRUE(PopulateFromText(R"({"LEVEL":4,"Name":"z"})", back, options).ok());
  EXPECT_EQ(back, (Inner{4, "z"}));
  int32_t small = 0;
  EXPECT_FALSE(Populate(Json(int64_t{1} << 40), small).ok()) << "out of range is an error, not a wrap";
}

struct Keyed {
  std::map<Rarity, int32_t> byRarity;
  static constexpr auto Fields() { return std::tuple{Field("byRarity", &Keyed::byRarity)}; }
};

// A map keyed by an enum once wrote {} and read back empty: every saved
// balance of such a map was wiped at the next load.
TEST(Json, MapsKeyedByAnEnumUseItsNames) {
  // The value 7 has no name, so its key is the number as text, and reading turns "7" back into the
  // same enum value.
  Keyed k;
  k.byRarity = {{Rarity::Epic, 3}, {static_cast<Rarity>(7), 1}};
  const std::string text = Serialize(k);
  EXPECT_EQ(text, R"({"byRarity":{"Epic":3,"7":1}})");
  Keyed back;
  EXPECT_TRUE(PopulateFromText(text, back).ok());
  EXPECT_EQ(back.byRarity, k.byRarity);
  auto bad = PopulateFromText(R"({"byRarity":{"Mythic":1,"Rare":2}})", back);
  EXPECT_EQ(bad.errors.size(), 1u) << "a key that names nothing is reported and left out";
  // Reading replaces the map instead of merging into it: the Epic and 7 entries from before are
  // gone.
  EXPECT_EQ(back.byRarity, (std::map<Rarity, int32_t>{{Rarity::Rare, 2}}));
}

TEST(Json, UnknownMembersAreTheOnesTheRecordDoesNotList) {
  // "$type" is left out of the result although Inner does not list it, since it belongs to the
  // format and not to the data.
  auto in = *Parse(R"({"$type":"X","level":2,"future":{"a":1},"name":"n","more":[1]})");
  EXPECT_EQ(UnknownMembers<Inner>(in).dump(), R"({"future":{"a":1},"more":[1]})");
  EXPECT_TRUE(UnknownMembers<Inner>(Json::array()).empty());
}

}  // namespace

namespace {

// Builds brackets that open and close depth times: Nested(3) is "[[[]]]".
std::string Nested(size_t depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

TEST(Json, RefusesNestingDeeperThanTheLimit) {
  EXPECT_TRUE(Parse(Nested(MaxDepth)).has_value());
  // The object counts as one level, so only MaxDepth - 1 arrays fit inside it.
  EXPECT_TRUE(Parse("{\"a\":" + Nested(MaxDepth - 1) + "}").has_value());
  // The last text never closes its brackets, yet the error must be about depth: the limit has to
  // act while the text is being read, not after it is complete.
  for (const std::string& text : {Nested(MaxDepth + 1), Nested(70'000), "{\"a\":" + Nested(MaxDepth) + "}",
                                  std::string(50'000, '[')}) {
    std::string error;
    EXPECT_FALSE(Parse(text, &error).has_value());
    EXPECT_NE(error.find("nested deeper than 128"), std::string::npos) << error.substr(0, 200);
  }
  Inner record;
  auto result = PopulateFromText(Nested(70'000), record);
  ASSERT_EQ(result.errors.size(), 1u);
  // The input is 140,000 characters long, so the message must not carry it whole.
  EXPECT_LT(result.errors[0].size(), 200u);
}

TEST(Json, MessagesQuoteAShortPrefixOfTheValue) {
  Inner record;
  // The enclosing object, this array and the 126 levels inside it add up to exactly 128, so the
  // text parses and the only fault left is the type of level.
  std::string big = "[\"" + std::string(100'000, '7') + "\"," + Nested(MaxDepth - 2) + "]";
  auto result = PopulateFromText("{\"level\":" + big + "}", record);
  ASSERT_EQ(result.errors.size(), 1u);
  // rfind with position 0 is a test for a prefix.
  EXPECT_EQ(result.errors[0].rfind("level: expected an integer in range, got [\"7777", 0), 0u) << result.errors[0];
  EXPECT_LT(result.errors[0].size(), 200u);
  std::string error;
  EXPECT_FALSE(Parse("[\"" + std::string(100'000, 'x'), &error));
  EXPECT_LT(error.size(), 300u);
  // A short value is quoted whole.
  EXPECT_EQ(ShortText(Json::parse(R"({"a":[1,"b"]})")), R"({"a":[1,"b"]})");
}

TEST(Json, IntegersOutsideTheirRangeAreRefusedBeforeAnyCast) {
  // Holds the value expected for each width; an empty optional means the read must be refused.
  struct Case {
    const char* text;
    std::optional<int64_t> asInt64;
    std::optional<int32_t> asInt32;
  };
  // The pairs sit on both sides of the limits. 9223372036854775808.0 is 2^63, one past the largest
  // int64_t, while its negative is exactly INT64_MIN and is accepted. The range has to be checked
  // on the floating-point value, since casting one that does not fit is undefined behaviour.
  const Case cases[] = {
      {"88888888888888888883", std::nullopt, std::nullopt},
      {"1e300", std::nullopt, std::nullopt},
      {"-1e300", std::nullopt, std::nullopt},
      {"9223372036854775808.0", std::nullopt, std::nullopt},
      {"-9223372036854775808.0", INT64_MIN, std::nullopt},
      {"-9223372036854775808", INT64_MIN, std::nullopt},
      {"\"-9223372036854775808\"", INT64_MIN, std::nullopt},
      {"\"-9223372036854775809\"", std::nullopt, std::nullopt},
      {"\"9223372036854775808\"", std::nullopt, std::nullopt},
      {"\"-2147483648\"", -2147483648LL, INT32_MIN},
      {"2147483648.0", 2147483648LL, std::nullopt},
      {"12.5", std::nullopt, std::nullopt},
      {"\"-0\"", 0, 0},
  };
  for (const auto& c : cases) {
    Json in = Json::parse(c.text);
    // The 7 is a marker: a refused read must leave it, which is what value_or(7) checks below.
    int64_t wide = 7;
    int32_t narrow = 7;
    EXPECT_EQ(Populate(in, wide).ok(), c.asInt64.has_value()) << c.text;
    EXPECT_EQ(wide, c.asInt64.value_or(7)) << c.text;
    EXPECT_EQ(Populate(in, narrow).ok(), c.asInt32.has_value()) << c.text;
    EXPECT_EQ(narrow, c.asInt32.value_or(7)) << c.text;
  }
  uint64_t top = 0;
  EXPECT_TRUE(Populate(Json::parse("\"18446744073709551615\""), top).ok());
  EXPECT_EQ(top, UINT64_MAX);
  // As a double this is 2^64, one more than UINT64_MAX.
  EXPECT_FALSE(Populate(Json::parse("1.8446744073709552e19"), top).ok());
}

}  // namespace

namespace {

// Adds the shapes Sample lacks: integer extremes, a vector<bool> whose elements cannot be bound as
// plain bool references, nested and empty vectors, raw JSON, and records under enum keys.
struct Wide {
  uint64_t huge = std::numeric_limits<uint64_t>::max();
  int64_t lowest = std::numeric_limits<int64_t>::min();
  std::vector<bool> flags{true, false};
  std::vector<std::vector<int32_t>> grid{{1, 2}, {}, {3}};
  Json raw;
  std::optional<Json> maybe;
  std::map<Rarity, Inner> byRarity;
  static constexpr auto Fields() {
    return std::tuple{Field("huge", &Wide::huge),   Field("lowest", &Wide::lowest),     Field("flags", &Wide::flags),
                      Field("grid", &Wide::grid),   Field("raw", &Wide::raw),           Field("maybe", &Wide::maybe),
                      Field("byRarity", &Wide::byRarity)};
  }
};

// The text written straight from a record is, byte for byte, the compact text
// of its tree, under every option: one walk makes both.
TEST(Json, TextWrittenDirectlyIsTheCompactTextOfTheTree) {
  Polymorphic<Shape>::Register<Circle>();
  // The sets change what is left out and how unnamed enum values appear, so both routes must make
  // the same choices and not just format alike.
  const WriteOptions optionSets[] = {{}, {.omitDefaults = true}, {.omitNulls = false}, {.enumNumbersAsText = true}};
  Sample texts;
  // Covers the escaped characters, valid two-byte UTF-8 and a byte that is not UTF-8 at all; both
  // routes must treat the last one alike.
  texts.note = std::string("quote \" backslash \\ controls \n\t\x01\x1f UTF-8 \xC3\xA9 and a stray \xFF byte");
  texts.counts = {{"", 0}, {"k\"ey", -1}};
  texts.items = {{0, ""}, {-7, "/"}};
  texts.rarity = static_cast<Rarity>(9);  // no name: a number, or its text
  texts.shape = std::make_unique<Circle>();
  Sample numbers;
  numbers.big = std::numeric_limits<int64_t>::max();
  numbers.ratio = -1e300;
  numbers.shape = std::make_unique<Shape>();  // not registered: written null
  Sample tiny;
  // 0.1 has no exact binary form, so both routes have to choose the same digits.
  tiny.ratio = 0.1;
  Wide wide;
  wide.raw = Json::parse(R"({"a":[1,2.5,null,true],"b":{"c":"d\u0007"}})");
  wide.maybe = Json();  // present but null
  wide.byRarity = {{Rarity::Epic, {2, "e"}}, {static_cast<Rarity>(5), {}}};
  const Sample defaults;
  for (const auto& options : optionSets) {
    for (const Sample* sample : std::initializer_list<const Sample*>{&texts, &numbers, &tiny, &defaults})
      EXPECT_EQ(ToCompactText(*sample, options), CompactText(ToJson(*sample, options)));
    EXPECT_EQ(ToCompactText(wide, options), CompactText(ToJson(wide, options)));
    EXPECT_EQ(ToCompactText(Wide{}, options), CompactText(ToJson(Wide{}, options)));
    EXPECT_EQ(ToCompactText(std::vector<Inner>{}, options), "[]");
  }
  EXPECT_EQ(ToCompactText(Inner{}), R"({"level":1,"name":"gear"})");
}

}  // namespace

namespace {

// Reading straight from the text gives what reading its tree gives, faults and
// all, under every option; and it refuses every text Parse refuses.
TEST(Json, TextReadDirectlyIsWhatTheTreeReads) {
  Polymorphic<Shape>::Register<Circle>();
  Sample written;
  written.note = "é \" \\ \n";
  written.items = {{3, "a"}, {-4, ""}};
  written.counts = {{"x", 1}};
  written.shape = std::make_unique<Circle>();
  // Valid here means valid JSON, not a good record. Several texts have members of the wrong type,
  // unknown names, or an array or scalar at the top, because the errors must agree as well. A
  // number too small for a double, such as -1e-400, is accepted.
  const std::string valid[] = {
      ToCompactText(written),
      ToCompactText(Wide{}),
      R"({"big":"x","ratio":[1,{"a":2}],"rarity":"Nope","note":5,"items":[{"level":"3"},7,{"name":{"x":1}}],)"
      R"("counts":{"a":1,"b":"q"},"when":"bad","shape":{"$type":"Missing"}})",
      R"({"BIG":1,"$type":"x","extra":{"deep":[1,2,{"k":null}]},"items":[{"level":2,"zzz":[]}],"shape":[]})",
      R"({"note":null,"shape":null,"items":null,"counts":null})",
      R"({"note":"\u00e9\ud83d\ude00\u0000x\/\b\f\n\r\t\"\\","rarity":"7"})",
      R"({"big":-0,"ratio":-1e-400,"huge":18446744073709551616,"lowest":-9223372036854775809})",
      // Exponents past long (and at its end) are still only tiny: zero, as Parse reads them.
      R"({"ratio":10e-9999999999999999999,"raw":[1e-9223372036854775808,-1.5E-99999999999999999999999]})",
      R"({"huge":18446744073709551615,"lowest":-9223372036854775808,"flags":[true,false,1],)"
      R"("grid":[[1,2.0,-3e0],[],"x"],"raw":{"a":[1,2.5,null,true,-0.0,1E2],"b":{"c":"d"},"b":7},"maybe":null,)"
      R"("byRarity":{"Epic":{"level":2},"Nope":{},"5":{"name":"n"}}})",
      " \n{ \"big\" : 1 , \"items\" : [ ] , \"counts\" : { } }\t\r",
      "\xEF\xBB\xBF{\"big\":3}",
      "{\"raw\":" + Nested(MaxDepth - 1) + "}",
      "[1,2]",
      "5",
      "\"text\"",
  };
  // Besides broken syntax, these hold numbers too large for a double, invalid UTF-8 (an overlong
  // form, an encoded surrogate, a code point past U+10FFFF), unpaired surrogate escapes, and
  // nesting one level past the limit: the object plus MaxDepth arrays makes 129.
  const std::string malformed[] = {
      "", " ", "{", "{\"big\":}", "{\"big\":1,}", "[1,]", "{\"a\" 1}", "{\"big\":01}", "{\"big\":1.}", "{\"big\":-}",
      "{\"big\":.5}", "{\"big\":1e}", "{\"big\":- 1}", "{\"big\":+1}", "{\"ratio\":1e400}", "{\"ratio\":1e9999999999999999999}",
      "{\"ratio\":10e9223372036854775807}", "{\"note\":\"\x01\"}",
      "{\"note\":\"\xFF\"}", "{\"note\":\"\xC0\xAF\"}", "{\"note\":\"\xED\xA0\x80\"}", "{\"note\":\"\xF4\x90\x80\x80\"}",
      "{\"note\":\"\\ud800\"}", "{\"note\":\"\\udc00\"}", "{\"note\":\"\\ud800\\u0041\"}", "{\"note\":\"\\x\"}",
      "{\"note\":\"\\u12G4\"}", "{\"note\":\"abc", "{} x", "{}{}", "{\"note\":tru}", "{\"note\":nul}", "{'big':1}",
      "{\"raw\":" + Nested(MaxDepth) + "}", Nested(70'000),
  };
  // Each set alters how names or scalars are matched, which the reader and the tree must decide in
  // the same way.
  const ReadOptions optionSets[] = {
      {}, {.caseInsensitive = true}, {.rejectUnknown = true, .quotedScalars = true, .exactEnumNames = true}};
  for (const auto& options : optionSets) {
    for (const std::string& text : valid) {
      auto tree = Parse(text);
      ASSERT_TRUE(tree.has_value()) << text;
      Sample fromTree, fromText;
      Wide wideFromTree, wideFromText;
      // Reading uses up a TextReader, so each record gets its own over the same text.
      TextReader reader(text), wideReader(text);
      // Comparing the error lists also fixes their wording and order.
      EXPECT_EQ(Populate(reader, fromText, options).errors, Populate(*tree, fromTree, options).errors) << text;
      EXPECT_EQ(ToCompactText(fromText), ToCompactText(fromTree)) << text;
      EXPECT_EQ(Populate(wideReader, wideFromText, options).errors, Populate(*tree, wideFromTree, options).errors) << text;
      EXPECT_EQ(ToCompactText(wideFromText), ToCompactText(wideFromTree)) << text;
      // Faults in members do not count as failure of the reader; that is kept for text that is not
      // JSON.
      EXPECT_FALSE(reader.Failed()) << text;
      // HeldNul has to report an escaped NUL character, which one of the valid texts contains.
      EXPECT_EQ(reader.HeldNul(), text.find("\\u0000") != std::string::npos) << text;
    }
    for (const std::string& text : malformed) {
      EXPECT_FALSE(Parse(text).has_value()) << text.substr(0, 40);
      Sample record;
      TextReader reader(text);
      const ReadResult result = Populate(reader, record, options);
      EXPECT_TRUE(reader.Failed()) << text.substr(0, 40);
      ASSERT_FALSE(result.errors.empty()) << text.substr(0, 40);
      // Members read before the break may have added errors of their own, so the syntax error is
      // looked for at the end of the list.
      EXPECT_EQ(result.errors.back().rfind("(root): malformed JSON: ", 0), 0u) << result.errors.back();
    }
  }
  // A name given twice is read each time: the last value stays, as in the tree (its faults reported each time).
  const std::string twice = R"({"big":1,"big":2,"items":[{"level":5}],"items":[{"name":"x"}]})";
  // The second "items" must replace the first: the item ends with name "x" and the default level
  // 1. Merging the two would leave level at 5.
  Sample fromTree, fromText;
  TextReader twiceReader(twice);
  EXPECT_TRUE(Populate(twiceReader, fromText).ok());
  EXPECT_TRUE(Populate(*Parse(twice), fromTree).ok());
  EXPECT_EQ(ToCompactText(fromText), ToCompactText(fromTree));
  // Parse takes a NUL byte for the end of the text; the reader refuses whatever follows the value.
  TextReader trailing(std::string_view("{\"big\":1}\0{", 11));
  // The length of 11 above is explicit so that the view keeps the NUL and the brace after the nine
  // characters of the object; measured as a C string it would end at the NUL.
  Sample record;
  EXPECT_FALSE(Populate(trailing, record).ok());
  EXPECT_TRUE(trailing.Failed());
}

}  // namespace

namespace {

// An escape is found wherever it stands in a run of plain text.
TEST(Json, EscapesAreFoundAtEveryPlaceInALongText) {
  for (char special : {'"', '\\', '\n', '\x01', '\x1f', '\0'})
    for (size_t at = 0; at < 20; ++at) {
      // Moving the special character through all 20 positions catches a scan that works on several
      // bytes at a time and misses some place within a block or in the remainder.
      std::string text(20, 'a');
      text[at] = special;
      const std::string written = CompactText(Json(text));
      auto read = Parse(written);
      ASSERT_TRUE(read.has_value()) << written;
      EXPECT_EQ(read->get<std::string>(), text) << written;
      // Two characters are the quotes, so anything beyond them shows that an escape was written.
      EXPECT_GT(written.size(), text.size() + 2) << written;
    }
  // None of these may be escaped: not the slash, not 0x7f, and not the bytes from 0x80 up, which
  // pass through even where they do not form valid UTF-8.
  const std::string plain = "\x7f \x80\xff~!#$%&'()*+,-./0123456789:;<=>?@[]^_`{|}";
  EXPECT_EQ(CompactText(Json(plain)), "\"" + plain + "\"");
}

}  // namespace
