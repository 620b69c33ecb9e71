#pragma once

#include "Settings.h"

#include <QString>

#include <optional>
#include <vector>

namespace zol {

// Something Open does to a configuration text without a word: a value it
// changes on reading (clamped, rounded, cut, matched in another case, a flag
// that is not "1", a number or list position that Save writes in another
// form), a key that is missing, a key that appears twice, a line it ignores.
struct ReadNote {
    int fileLine = -1; // the line of the text (1-based); -1 for a missing key
    QString text;      // "1Player_Gain=: 30 is out of range: read as 24.00"
};

// What Open quietly changes when it reads text over previous, in the order
// of the text's lines, then the missing keys in the file's order. Nothing
// for a text Open refuses (readSettings() says why).
std::vector<ReadNote> readNotes(const QString& text, const Settings& previous = Settings());

// What Open tells the user when reading changed what a file holds (report,
// from reading text over previous): a message naming the file (as shown)
// and how many settings reading changed and lines it skipped, and each
// note as a line of its details. Nothing when reading changed nothing (a
// number in another form or a list item in another case is no change).
struct ReadChangesMessage {
    QString text;
    QString details;
};
std::optional<ReadChangesMessage> readChangesMessage(const QString& shownPath,
                                                     const QString& text,
                                                     const Settings& previous,
                                                     const ReadReport& report);

} // namespace zol
