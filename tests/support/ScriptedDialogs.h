#pragma once

#include "Dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

namespace zol {

// Dialogs for tests: file dialogs take their answers from a queue (an empty
// queue answers Cancel) and every message is recorded instead of shown.
class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Information, Error };
    struct Message {
        Kind kind;
        QString text;
        QWidget* parent;
        QString details = {};

        // Whether it is what Open says of a file it took with changes to
        // what the file holds (the notes in its details), rather than a
        // refusal, whose details say where the file was refused.
        bool tellsReadChanges() const;
    };

    // The next file dialog answers path; an empty path stands for Cancel.
    // A Save dialog that answers an existing file asks the request's own
    // question first, as the real one does; when that refuses, the dialog
    // takes the next answer as the user's next choice.
    void answerNextFileDialog(const QString& path) { m_answers.enqueue(path); }

    // The next question about unsaved changes answers answer; with none
    // queued it answers Discard, as the window did before it asked.
    void answerNextSaveChangesQuestion(UnsavedChangesAnswer answer) {
        m_saveChangesAnswers.enqueue(answer);
    }
    // The texts of the questions about unsaved changes asked, in order.
    const QStringList& saveChangesQuestions() const { return m_questions; }

    // The next Yes/No question answers yes; with none queued it answers No,
    // its default.
    void answerNextYesNoQuestion(bool yes) { m_yesNoAnswers.enqueue(yes); }
    // The texts of the Yes/No questions asked, in order.
    const QStringList& yesNoQuestions() const { return m_yesNoQuestions; }

    // Every request of a file dialog, in order.
    const QList<FileDialogRequest>& fileRequests() const { return m_requests; }
    // Every message shown, in order.
    const QList<Message>& messages() const { return m_messages; }
    // The texts of the messages shown, in order.
    QStringList messageTexts() const;
    void clear();

    // Runs just after a message is recorded, in place of the user closing it.
    std::function<void(const Message&)> onMessage;

    QString getOpenFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString getSaveFileName(QWidget* parent, const FileDialogRequest& request) override;
    void information(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    void informationWithDetails(QWidget* parent, const QString& text,
                                const QString& details) override;
    UnsavedChangesAnswer askToSaveChanges(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& text) override;

private:
    QString nextAnswer(const FileDialogRequest& request);
    void record(Kind kind, QWidget* parent, const QString& text, const QString& details = {});

    QQueue<QString> m_answers;
    QList<FileDialogRequest> m_requests;
    QList<Message> m_messages;
    QQueue<UnsavedChangesAnswer> m_saveChangesAnswers;
    QStringList m_questions;
    QQueue<bool> m_yesNoAnswers;
    QStringList m_yesNoQuestions;
};

} // namespace zol
