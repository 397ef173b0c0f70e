#pragma once

#include <QString>

namespace erpdb {

// INSERT statements of the demo's temperature checks of the last 60 days, oldest first, so
// the check sequence numbers them in the order they were made. They come from the fleet's
// routine: which company checks which vehicle, how often, with which carrier and driver and
// what it carries, and how each vehicle's latest check came out, chosen so the first screen
// shows every status, every next-action colour and drivers typed by name. The same text
// every time: the temperatures and times come from a fixed sequence of numbers.
QString demoCheckScript();

}  // namespace erpdb
