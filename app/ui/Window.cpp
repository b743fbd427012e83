#include "ui/Window.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

void centre(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2);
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
