#include "ui/Window.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui {

// Centred in the screen's available area (without the panels), and never
// past its top or left edge: a window larger than the screen keeps its
// menus and first controls in sight.
void centre(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.left() + std::max(0, (area.width() - size.width()) / 2),
                 area.top() + std::max(0, (area.height() - size.height()) / 2));
}

void endProgram() {
    static bool ending = false;
    if (ending)
        return;
    ending = true;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->isVisible())
            w->close();
    }
    QCoreApplication::quit();
    ending = false;
}

} // namespace ui
