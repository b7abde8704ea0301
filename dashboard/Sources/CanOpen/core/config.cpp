/*
 * Defaults: 200 ms per SDO answer and two extra attempts.
 */
#include "config.h"

namespace kaco {

std::atomic<unsigned> Config::sdo_response_timeout_ms{200};
std::atomic<unsigned> Config::repeats_on_sdo_timeout{2};

} // namespace kaco
