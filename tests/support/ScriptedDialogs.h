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
    };

    // The next file dialog answers path; an empty path stands for Cancel.
    void answerNextFileDialog(const QString& path) { m_answers.enqueue(path); }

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

private:
    QString nextAnswer(const FileDialogRequest& request);
    void record(Kind kind, QWidget* parent, const QString& text);

    QQueue<QString> m_answers;
    QList<FileDialogRequest> m_requests;
    QList<Message> m_messages;
};

} // namespace zol
