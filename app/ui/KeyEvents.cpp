#include "ui/KeyEvents.h"

#include "storage/Text.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

int keyCodeOf(const QKeyEvent* event) {
    const int k = event->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return key::Enter;
    if (k == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier))
        return key::KeypadPlus;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return '0' + (k - Qt::Key_0);
    switch (k) {
    case Qt::Key_Backspace:
        return key::Backspace;
    case Qt::Key_Tab:
        return key::Tab;
    case Qt::Key_Escape:
        return key::Escape;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_End:
        return 35;
    default:
        return 255;
    }
}

int charCodeOf(const QKeyEvent* event) {
    const int k = event->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return key::Enter;
    if (k == Qt::Key_Backspace)
        return key::Backspace;
    const QString t = event->text();
    if (t.size() != 1)
        return 0;
    const ushort c = t.at(0).unicode();
    if (c < 32 && c != key::Enter && c != key::Backspace)
        return 0;
    const auto encoded = text::encode(t);
    // A character outside Windows-1252 is handed on as 0x1A: the field checks refuse it.
    return encoded ? static_cast<unsigned char>(encoded->at(0)) : 0x1A;
}

void onKeys(QWidget* widget, KeyDownHandler keyDown, KeyPressHandler keyPress) {
    new KeyFilter(widget, std::move(keyDown), std::move(keyPress));
}

KeyFilter::KeyFilter(QWidget* target, KeyDownHandler keyDown, KeyPressHandler keyPress)
    : QObject(target), m_target(target), m_keyDown(std::move(keyDown)), m_keyPress(std::move(keyPress)) {
    // An editable combo box is its line edit's focus proxy: keys reach the
    // combo box, which hands them to the line edit directly (past any filter
    // there), and a key the line edit leaves (Enter) comes back up to the
    // combo box. So the filter sits on the combo box alone and sees each key once.
    target->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Tab and Shift+Tab move the focus between controls; the fields never see them.
    if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab)
        return false;
    if (m_keyDown) {
        int code = keyCodeOf(keyEvent);
        m_keyDown(code);
        if (code == 0)
            return true;
    }
    if (m_keyPress) {
        const int original = charCodeOf(keyEvent);
        if (original != 0) {
            int code = original;
            m_keyPress(code);
            if (code == 0)
                return true;
            if (code != original) {
                QLineEdit* edit = qobject_cast<QLineEdit*>(watched);
                if (auto* combo = qobject_cast<QComboBox*>(watched); combo && !edit)
                    edit = combo->lineEdit();
                if (edit)
                    edit->insert(text::decode(QByteArray(1, static_cast<char>(code))));
                return true;
            }
        }
    }
    return false;
}

} // namespace ui
