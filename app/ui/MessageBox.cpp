/*
 * Sends operator messages through a replaceable MessageService: info and ask call messages(),
 * which returns the installed service or, when none is installed, a QtMessages that builds a modal
 * QMessageBox for each call.
 */
#include "ui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

class QtMessages : public MessageService {
public:
    Answer show(QWidget* parent, const QString& text, Buttons buttons) override {
        // With no parent given, the active window becomes the parent.
        QMessageBox box(parent ? parent : QApplication::activeWindow());
        box.setWindowTitle(kTitle);
        box.setText(text);
        box.setIcon(QMessageBox::NoIcon);
        // An OK box answers Ok however it is closed.
        if (buttons == Buttons::Ok) {
            box.setStandardButtons(QMessageBox::Ok);
            box.exec();
            return Answer::Ok;
        }
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Non"));
        // Yes is the default button, so Enter answers Yes.
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
};

MessageService*& current() {
    // A function-local static, so no service is installed until setMessageService is called.
    static MessageService* service = nullptr;
    return service;
}

} // namespace

MessageService& messages() {
    static QtMessages qtMessages;
    return current() ? *current() : qtMessages;
}

void setMessageService(MessageService* service) {
    current() = service;
}

void info(const QString& text, QWidget* parent) {
    messages().show(parent, text, Buttons::Ok);
}

bool ask(const QString& text, QWidget* parent) {
    return messages().show(parent, text, Buttons::YesNo) == Answer::Yes;
}

} // namespace ui
