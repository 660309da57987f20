#include "scenes/Scenes.h"

namespace scenes {

void RegisterComponents() {}

}  // namespace scenes
