#pragma once

// Every message to the operator goes through here: a text with an OK button,
// or a question with Yes and No, titled "Orvane_Assistant". Tests install a
// service of their own that records the texts and gives scripted answers.

#include <QString>

class QWidget;

namespace ui {

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

inline const QString kTitle = QStringLiteral("Orvane_Assistant");

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual Answer show(QWidget* parent, const QString& text, Buttons buttons) = 0;
};

// The service in use; a QMessageBox one unless a test installed another.
MessageService& messages();
// nullptr restores the QMessageBox service. The caller keeps ownership.
void setMessageService(MessageService* service);

// A message with an OK button.
void info(const QString& text, QWidget* parent = nullptr);
// A question with Yes and No; true on Yes.
bool ask(const QString& text, QWidget* parent = nullptr);

} // namespace ui
