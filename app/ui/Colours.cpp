/*
 * Reads and sets the Base palette role, the fill of text boxes: the application default, a
 * widget's active value, or one colour given to every colour group of a widget.
 */
#include "ui/Colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace ui {

QColor systemBackground() {
    return QApplication::palette().color(QPalette::Base);
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    // Already that colour in the current and Disabled groups: no palette is set.
    if (p.color(QPalette::Base) == colour && p.color(QPalette::Disabled, QPalette::Base) == colour)
        return;
    p.setColor(QPalette::All, QPalette::Base, colour);
    widget->setPalette(p);
}

QColor background(const QWidget* widget) {
    return widget->palette().color(QPalette::Active, QPalette::Base);
}

} // namespace ui
