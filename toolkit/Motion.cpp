/*
 * Motion is wanted when there is no system API, or when it reports client-area animation on.
 */
#include "toolkit/Motion.h"

#include "platform/Platform.h"

namespace dw {

bool MotionWanted() {
  SystemApi* api = CurrentPlatform().api;
  return api == nullptr || api->GetClientAreaAnimation();
}

}  // namespace dw
