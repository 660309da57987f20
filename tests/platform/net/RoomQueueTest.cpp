/*
 * Checks the queue that hands room events from one producer thread to one consumer, first at its
 * limits on a single thread, then under load. TryPush answers false when the ring is full, and
 * PopAll answers false when there was nothing to take.
 */
#include "platform/net/RoomQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using eng::RoomEvent;
using eng::RoomQueue;

TEST(RoomQueue, AFullRingRefusesAtOnceAndKeepsTheEvent) {
    RoomQueue q(3);  // room for four
    for (int i = 1; i <= 4; ++i) {
        RoomEvent e{i, "{}", false};
        EXPECT_TRUE(q.TryPush(e));
    }
    RoomEvent extra{5, "{\"kept\":1}", false};
    EXPECT_FALSE(q.TryPush(extra));
    // A refused push must leave the event whole, because the caller offers the same object again,
    // as the last line does once PopAll has made room.
    EXPECT_EQ(extra.json, "{\"kept\":1}");
    std::vector<RoomEvent> out;
    EXPECT_TRUE(q.PopAll(&out));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out.back().index, 4);
    EXPECT_FALSE(q.PopAll(&out));
    EXPECT_TRUE(q.TryPush(extra));
}

TEST(RoomQueue, EveryEventCrossesOnceAndInOrder) {
    RoomQueue q(8);
    constexpr int kEvents = 200000;
    std::thread consumer([&] {
        std::vector<RoomEvent> out;
        std::int64_t expect = 1;
        while (expect <= kEvents) {
            // Clearing first keeps the loop below from checking an earlier batch again when
            // nothing new was popped.
            out.clear();
            if (!q.PopAll(&out)) std::this_thread::yield();
            for (const RoomEvent& e : out) {
                ASSERT_EQ(e.index, expect);
                ASSERT_EQ(e.json, std::to_string(expect));
                ++expect;
            }
        }
    });
    // `i` moves on only after an accepted push, so a full ring delays an event but never skips it.
    for (int i = 1; i <= kEvents;) {
        RoomEvent e{i, std::to_string(i), false};
        if (q.TryPush(e)) ++i;
        // else the producer was told at once that the ring is full, and tries again
    }
    consumer.join();
}

}  // namespace
