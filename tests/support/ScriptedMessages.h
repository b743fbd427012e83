#pragma once

#include "ui/MessageBox.h"

#include <QList>
#include <QStringList>

// Records every message the program shows and answers questions from a script.
// A question with no scripted answer is answered No and noted as unexpected.
class ScriptedMessages : public ui::MessageService {
public:
    struct Shown {
        QString text;
        ui::Buttons buttons;
    };

    ui::Answer show(QWidget* parent, const QString& text, ui::Buttons buttons) override;

    // Queues the answers to the next questions, in order.
    void answer(ui::Answer a) { m_answers.append(a); }
    void answerYes() { answer(ui::Answer::Yes); }
    void answerNo() { answer(ui::Answer::No); }

    QStringList texts() const;
    QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    int count() const { return static_cast<int>(m_shown.size()); }
    const QList<Shown>& shown() const { return m_shown; }
    int unansweredQuestions() const { return m_unanswered; }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    void clear();

private:
    QList<Shown> m_shown;
    QList<ui::Answer> m_answers;
    int m_unanswered = 0;
};
