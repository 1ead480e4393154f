/*
 * Finds a slider at the first tick, preferring one on the object itself, and sets its range before
 * its value; physics ticks then copy health while both references hold.
 */
#include "player/health_slider.h"

namespace wg {

void HealthSlider::onFirstTick() {
    Slider* bar = object().get<Slider>();
    if (!bar) bar = object().getInChildren<Slider>();
    if (!bar) return;
    Healthbar = bar;
    health = object().get<Health>();
    if (!health) return;
    bar->setRange(bar->minValue(), health->maxHealth);
    bar->setValue(health->currentHealth);
}

void HealthSlider::onPhysicsTick() {
    if (Healthbar && health) Healthbar->setValue(health->currentHealth);
}

}  // namespace wg
