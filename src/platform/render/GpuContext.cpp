/*
 * Hands out context ids counting up from 1, so 0 can mean that none is current.
 */
#include "platform/render/GpuContext.h"

namespace eng {

namespace {
unsigned g_current = 0;
unsigned g_next = 1;
}  // namespace

unsigned GpuContext::New() {
    return g_next++;
}
unsigned GpuContext::Current() {
    return g_current;
}
void GpuContext::SetCurrent(unsigned id) {
    g_current = id;
}

}  // namespace eng
