#pragma once

// Small helpers the view windows share: the fixed-pitch font of their lists,
// and the sizing that keeps a window whole inside the screen.

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace views {

// The fixed-pitch font of the lists and their column headers.
inline QFont listFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

// The window at its preferred size, cut to the screen's available area.
inline void fitToScreen(QWidget* window, QSize wanted) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QSize room = screen->availableGeometry().size() - QSize(16, 40);
        wanted = wanted.boundedTo(room);
    }
    window->resize(wanted);
}

} // namespace views
