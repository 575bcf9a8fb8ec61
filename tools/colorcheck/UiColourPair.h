#pragma once
// Two colours of a screen that a player must tell apart to read a state (a switch on or off, a
// progress fill against its track, a badge against what it sits on, a button enabled or not).

#include <glm/glm.hpp>

#include <string>

namespace colorcheck {

struct UiColourPair {
    std::string file;                // the template, as given
    std::string object;              // the object's path in the template
    std::string states;              // what the two colours stand for, "switch on / off"
    glm::dvec3 first{0}, second{0};  // sRGB 0..1 as drawn: translucent colours laid over what is behind them
    /// How else the template tells the states apart ("the knob's side"); empty when only the
    /// colour does.
    std::string otherCue;
};

}  // namespace colorcheck
