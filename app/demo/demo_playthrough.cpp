#include "app/demo/demo_playthrough.h"

namespace wg {

std::string_view demoPlaythrough() {
    return R"(# The demo: a countdown routine, a button bound to a method, time scale 0 and the store.
scene Demo
expect label /Canvas/Clock == "Ticks: 0"
wait 1.05
expect field /Clock#DemoCountdown Ticks == 1
click /Canvas/PressButton
click /Canvas/PressButton
expect label /Canvas/Presses == "Presses: 2"
expect store DemoPresses == 2
timescale 0
wait 3
expect field /Clock#DemoCountdown Ticks == 1
timescale 1
wait 2
expect log "demo: countdown finished"
expect active /Canvas/Done
)";
}

}  // namespace wg
