/*
 * Stands in for the user: each call is recorded and answered at once from what a test queued
 * beforehand. File dialogs, questions about unsaved changes and Yes/No questions have separate
 * queues, each used up in order. Messages of either kind pass through one recorder, which then
 * runs the test's hook.
 */
#include "ScriptedDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zol {

// The sentence is translated once, at the first call, so the language must be set before then.
bool ScriptedDialogs::Message::tellsReadChanges() const {
    // The sentence that ends that message and no other.
    static const QString closing = QCoreApplication::translate(
        "ReadNotes",
        "The file is open; check these settings before you save it. The details list each change.");
    return !details.isEmpty() && text.endsWith(closing);
}

QStringList ScriptedDialogs::messageTexts() const {
    QStringList texts;
    for (const Message& m : m_messages)
        texts.append(m.text);
    return texts;
}

// Unused answers go along with the records, but onMessage stays set.
void ScriptedDialogs::clear() {
    m_answers.clear();
    m_requests.clear();
    m_messages.clear();
    m_saveChangesAnswers.clear();
    m_questions.clear();
    m_yesNoAnswers.clear();
    m_yesNoQuestions.clear();
}

QString ScriptedDialogs::nextAnswer(const FileDialogRequest& request) {
    m_requests.append(request);
    return m_answers.isEmpty() ? QString() : m_answers.dequeue();
}

QString ScriptedDialogs::getOpenFileName(QWidget*, const FileDialogRequest& request) {
    return nextAnswer(request);
}

QString ScriptedDialogs::getSaveFileName(QWidget*, const FileDialogRequest& request) {
    QString path = nextAnswer(request);
    // Each refusal uses up one answer, so the loop ends at the latest when the queue is empty, as
    // Cancel. With an existing a.cfg refused and a new b.cfg queued next, b.cfg is returned and
    // just one request is recorded.
    while (!path.isEmpty() && request.mayReplace && QFileInfo(path).isFile() &&
           !request.mayReplace(nullptr, path))
        path = m_answers.isEmpty() ? QString() : m_answers.dequeue();
    return path;
}

void ScriptedDialogs::record(Kind kind, QWidget* parent, const QString& text,
                             const QString& details) {
    // Stored before the hook runs, so the hook already finds it in messages().
    m_messages.append({kind, text, parent, details});
    if (onMessage)
        onMessage(m_messages.constLast());
}

void ScriptedDialogs::information(QWidget* parent, const QString& text) {
    record(Kind::Information, parent, text);
}

void ScriptedDialogs::error(QWidget* parent, const QString& text) {
    record(Kind::Error, parent, text);
}

void ScriptedDialogs::informationWithDetails(QWidget* parent, const QString& text,
                                             const QString& details) {
    record(Kind::Information, parent, text, details);
}

UnsavedChangesAnswer ScriptedDialogs::askToSaveChanges(QWidget*, const QString& text) {
    m_questions.append(text);
    return m_saveChangesAnswers.isEmpty() ? UnsavedChangesAnswer::Discard
                                          : m_saveChangesAnswers.dequeue();
}

bool ScriptedDialogs::askYesNo(QWidget*, const QString& text) {
    m_yesNoQuestions.append(text);
    return !m_yesNoAnswers.isEmpty() && m_yesNoAnswers.dequeue();
}

} // namespace zol
