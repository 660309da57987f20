#pragma once
// A crowd of SSE phones following a room's own server, each from a loopback address of its own
// (the server counts phones by address) in the block 127.NET.x.y.
#include <memory>
#include <string>
#include <vector>

#include "room/RoomPhones.h"

namespace room_bench {

struct PhoneCrowd {
    std::vector<std::unique_ptr<room_test::Phone>> phones;
    std::vector<room_test::Phone*> all;

    // False when one of them could not connect.
    bool Open(int port, const std::string& token, int count, int net) {
        for (int k = 0; k < count; ++k) {
            phones.push_back(std::make_unique<room_test::Phone>());
            const std::string from = "127." + std::to_string(net) + "." + std::to_string(k / 250) + "." +
                                     std::to_string(k % 250 + 1);
            if (!phones.back()->Open(port, token, from)) return false;
            all.push_back(phones.back().get());
        }
        return true;
    }
};

}  // namespace room_bench
