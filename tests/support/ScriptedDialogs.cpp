#include "ScriptedDialogs.h"

namespace zol {

QStringList ScriptedDialogs::messageTexts() const {
    QStringList texts;
    for (const Message& m : m_messages)
        texts.append(m.text);
    return texts;
}

void ScriptedDialogs::clear() {
    m_answers.clear();
    m_requests.clear();
    m_messages.clear();
}

QString ScriptedDialogs::nextAnswer(const FileDialogRequest& request) {
    m_requests.append(request);
    return m_answers.isEmpty() ? QString() : m_answers.dequeue();
}

QString ScriptedDialogs::getOpenFileName(QWidget*, const FileDialogRequest& request) {
    return nextAnswer(request);
}

QString ScriptedDialogs::getSaveFileName(QWidget*, const FileDialogRequest& request) {
    return nextAnswer(request);
}

void ScriptedDialogs::record(Kind kind, QWidget* parent, const QString& text) {
    m_messages.append({kind, text, parent});
    if (onMessage)
        onMessage(m_messages.constLast());
}

void ScriptedDialogs::information(QWidget* parent, const QString& text) {
    record(Kind::Information, parent, text);
}

void ScriptedDialogs::error(QWidget* parent, const QString& text) {
    record(Kind::Error, parent, text);
}

} // namespace zol
