/*
 * Builds the advert service that draws nothing, as its base type.
 */
#include "platform/system/RecordingAdverts.h"

namespace eng {

std::unique_ptr<Adverts> Adverts::MakeRecording(Engine& engine) {
    return std::make_unique<RecordingAdverts>(engine);
}

}  // namespace eng
