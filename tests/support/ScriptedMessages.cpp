/*
 * Records each message shown. Messages with only Ok answer themselves; questions take the queued
 * answers in order, and once the queue is empty they are answered No and counted as unanswered.
 */
#include "support/ScriptedMessages.h"

ui::Answer ScriptedMessages::show(QWidget*, const QString& text, ui::Buttons buttons) {
    m_shown.append({text, buttons});
    if (buttons == ui::Buttons::Ok)
        return ui::Answer::Ok;
    if (m_answers.isEmpty()) {
        ++m_unanswered;
        return ui::Answer::No;
    }
    return m_answers.takeFirst();
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const Shown& s : m_shown)
        out << s.text;
    return out;
}

void ScriptedMessages::clear() {
    m_shown.clear();
    m_answers.clear();
    m_unanswered = 0;
}
