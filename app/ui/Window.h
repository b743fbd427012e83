#pragma once

// What every window relies on from the desktop: centring, the program
// directory, and ending the program.

#include <QString>

class QWidget;

namespace ui {

// left = (available width - window width) / 2, top likewise, remainders
// dropped; never left of or above the screen's available area.
void centre(QWidget* window);

// Closes every window and leaves the event loop.
void endProgram();

} // namespace ui
