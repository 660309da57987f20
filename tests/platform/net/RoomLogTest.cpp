/*
 * Follows a room's log from append to the text a phone's event stream receives. Join gives a phone
 * its first text, either a whole snapshot or just the events after the index it last saw, and Next
 * waits for later ones. Both move the caller's `last` forward, which is how a stream remembers its
 * place between calls.
 */
#include "platform/net/RoomLog.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using eng::RoomEvent;
using eng::RoomLog;

// Taking the vector by value lets a test pass a braced list and still hand Append a named vector.
void Add(RoomLog& log, std::vector<RoomEvent> events) {
    log.Append(events);
}

TEST(RoomLog, AJoiningPhoneGetsTheStateOrWhatItMissed) {
    RoomLog log;
    std::int64_t last = 99;
    // An empty room sends a snapshot without an id line and sets `last` to -1, whatever it held
    // before.
    EXPECT_EQ(log.Join(std::nullopt, &last), "event: snapshot\ndata: {\"events\":[]}\n\n");
    EXPECT_EQ(last, -1);
    // The event marked true starts the state afresh, so the snapshot begins at 5 and leaves out 3.
    // The empty object at 8 must become {"i":8}, with no comma after the index.
    Add(log, {{3, "{\"type\":\"old\"}", false},
              {5, "{\"type\":\"game\"}", true},
              {6, "{\"n\":1}", false},
              {8, "{ }", false}});
    const std::string snapshot =
        "event: snapshot\nid: 8\ndata: "
        "{\"events\":[{\"i\":5,\"type\":\"game\"},{\"i\":6,\"n\":1},{\"i\":8}]}\n\n";
    // Index 7 was never appended, but it lies within the log's range, so that phone gets just what
    // follows it.
    const struct {
        std::optional<std::int64_t> lastSeen;
        std::string first;
    } cases[] = {
        {std::nullopt, snapshot},                                             // a new phone
        {3, snapshot},                                                        // it missed a new game
        {5, "id: 6\ndata: {\"i\":6,\"n\":1}\n\nid: 8\ndata: {\"i\":8}\n\n"},  // it missed two
        {7, "id: 8\ndata: {\"i\":8}\n\n"},
        {8, ""},        // it missed nothing
        {9, snapshot},  // a point the room never reached: another room's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastSeen.value_or(-1));
        EXPECT_EQ(log.Join(c.lastSeen, &last), c.first);
        EXPECT_EQ(last, 8);
    }
}

TEST(RoomLog, AStreamWaitsForWhatComesNextAndWakesWhenClosed) {
    RoomLog log;
    Add(log, {{1, "{\"a\":\"x\ny\"}", true}});
    std::int64_t last = 1;
    EXPECT_EQ(log.Next(&last, std::chrono::milliseconds(1)), "");
    // Both come in one append, so one wake hands over both.
    std::thread adder([&] { Add(log, {{2, "{\"b\":\n2}", false}, {3, "{}", false}}); });
    // Next may time out with an empty text before the adder has run, hence the loop. The line
    // break inside event 2 comes out as a space, since a raw one would end the stream's data line.
    std::string got;
    while (got.empty()) got = log.Next(&last, std::chrono::seconds(10));
    adder.join();
    EXPECT_EQ(got, "id: 2\ndata: {\"i\":2,\"b\": 2}\n\nid: 3\ndata: {\"i\":3}\n\n");
    EXPECT_EQ(log.LastIndex(), 3);
    std::thread closer([&] { log.Close(); });
    // Close may run before this wait or during it; the answer has to be empty in either order.
    EXPECT_EQ(log.Next(&last, std::chrono::seconds(60)), "");
    closer.join();
    EXPECT_TRUE(log.closed());
}

}  // namespace
