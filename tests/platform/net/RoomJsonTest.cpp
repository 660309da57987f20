/*
 * Takes JSON text through both directions. Good text is parsed and looked into with Find, bad text
 * must be refused with a reason, and the writer's output is compared byte for byte and then parsed
 * back. Parse gives a result that tests false on failure and puts the reason into the string
 * passed by pointer.
 */
#include "platform/net/RoomJson.h"

#include <gtest/gtest.h>

namespace {

using eng::RoomJson;

TEST(RoomJson, ReadsWhatPhonesSend) {
    std::string why;
    const auto v = RoomJson::Parse(
        R"( {"name":"Ana \u00d1 \ud83d\ude00","seen":12,"ok":true,"x":[1,-2.5e3,null]} )", &why);
    ASSERT_TRUE(v) << why;
    EXPECT_EQ(v->Find("name")->string(), "Ana \xC3\x91 \xF0\x9F\x98\x80");
    EXPECT_EQ(v->Find("seen")->number(), 12);
    EXPECT_TRUE(v->Find("ok")->boolean());
    ASSERT_EQ(v->Find("x")->items().size(), 3u);
    EXPECT_EQ(v->Find("x")->items()[1].number(), -2500);
    EXPECT_EQ(v->Find("x")->items()[2].kind(), RoomJson::Kind::Null);
    EXPECT_EQ(v->Find("missing"), nullptr);
}

TEST(RoomJson, RefusesWhatIsNotOneJsonValueAndSaysWhere) {
    // Each reason is matched as a part of the message, so a case may leave out the byte position.
    // Positions count from 0: in "[1,]" the bracket at byte 3 stands where a value is due, and in
    // "01" the number ends after its 0, which leaves byte 1 over. The 40 brackets are balanced, so
    // only their depth can refuse them.
    const struct {
        std::string text;
        std::string why;
    } cases[] = {
        {"", "the text ends before a value at byte 0"},
        {"{\"a\":1", "an object not closed"},
        {"{\"a\":1,\"a\":2}", "a key given twice"},
        {"{a:1}", "an object's key is not a string"},
        {"[1,]", "not a JSON value at byte 3"},
        {"\"\x01\"", "a control character in a string"},
        {"\"\xC0\xAF\"", "a string that is not UTF-8"},
        {"\"\xED\xA0\x80\"", "a string that is not UTF-8"},
        {"\"\\ud800\"", "a lone high surrogate"},
        {"\"\\q\"", "an unknown escape"},
        {"01", "text after the value at byte 1"},
        {"1.", "a number without digits after its point"},
        {"1e999", "a number too large"},
        {"{} {}", "text after the value"},
        {std::string(40, '[') + std::string(40, ']'), "nested too deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_FALSE(RoomJson::Parse(c.text, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

TEST(RoomJson, WritesStringsThatNoPageCanTakeForMarkup) {
    const std::string text = RoomJson::Writer()
                                 .Add("type", "claim")
                                 .Add("name", "<img src=x onerror=alert(1)> & \"Ñ\"\n\x7F")
                                 .Add("bad", "\xFF")
                                 .Add("n", 17)
                                 .Add("ok", true)
                                 .AddRaw("set", "[1,2]")
                                 .Text();
    EXPECT_EQ(
        text,
        "{\"type\":\"claim\",\"name\":\"\\u003cimg src=x onerror=alert(1)\\u003e \\u0026 \\\"\xC3\x91\\\"\\n"
        "\\u007f\",\"bad\":\"\xEF\xBF\xBD\",\"n\":17,\"ok\":true,\"set\":[1,2]}");
    std::string why;
    // The escapes change only the spelling: parsing gives the name back exactly.
    const auto back = RoomJson::Parse(text, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->Find("name")->string(), "<img src=x onerror=alert(1)> & \"\xC3\x91\"\n\x7F");
}

}  // namespace
