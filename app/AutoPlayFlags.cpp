/*
 * Holds the start values of the loop's shared state: no run active.
 */
#include "app/AutoPlayFlags.h"

namespace app {

bool autoPlayOn = false;
bool playHintPending = false;
std::uint32_t playHintTick = 0;
std::string emptyReportTemplate;

}  // namespace app
