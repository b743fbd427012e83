#pragma once

// The two keyboard events the windows are written against:
//  - key down: the key's code before any character is produced (13 Enter,
//    107 the keypad "+", 120..123 F9..F12); setting it to 0 swallows the key;
//  - key press: the typed character's code (13 Enter, 97..122 "a".."z", the
//    Windows-1252 byte for other characters); 0 swallows it, another code
//    replaces it.
// Both are delivered through an event filter on the widget (an editable combo
// box included: its keys reach the combo box itself), key down first.

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

namespace key {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int KeypadPlus = 107;
constexpr int F9 = 120;
constexpr int F10 = 121;
constexpr int F11 = 122;
constexpr int F12 = 123;
constexpr int F13 = 124;
} // namespace key

int keyCodeOf(const QKeyEvent* event);
// 0 when the key produces no character.
int charCodeOf(const QKeyEvent* event);

using KeyDownHandler = std::function<void(int& keyCode)>;
using KeyPressHandler = std::function<void(int& keyAscii)>;

// Installs the handlers on the widget; either may be empty.
void onKeys(QWidget* widget, KeyDownHandler keyDown, KeyPressHandler keyPress);

class KeyFilter : public QObject {
    Q_OBJECT
public:
    KeyFilter(QWidget* target, KeyDownHandler keyDown, KeyPressHandler keyPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_target;
    KeyDownHandler m_keyDown;
    KeyPressHandler m_keyPress;
};

} // namespace ui
