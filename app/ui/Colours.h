#pragma once

// The field colours and the background of text boxes.

#include <QColor>

class QWidget;

namespace ui {

// The field expected next.
inline const QColor kCurrent(192, 255, 192);
// A waiting field.
inline const QColor kWaiting(255, 255, 192);
// A contacted département cell.
inline const QColor kContacted(128, 255, 128);

// The system's window-background colour, that of an empty text box.
QColor systemBackground();

void setBackground(QWidget* widget, const QColor& colour);
QColor background(const QWidget* widget);

} // namespace ui
