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
    int line = -1;     // the line of the format it concerns; -1 for none
};

// What Open quietly changes when it reads text over previous, in the order
// of the text's lines, then the missing keys in the file's order. Nothing
// for a text Open refuses (readSettings() says why).
std::vector<ReadNote> readNotes(const QString& text, const Settings& previous = Settings());
// The same of a text already read, with its report (the text still alive).
std::vector<ReadNote> readNotes(const ReadResult& result, const ReadReport& report);

// The sentence with which Open tells that reading changed what a file
// holds (report, from reading it): the file (as shown) and how many
// settings reading changed and lines it skipped ("Reading FILE changed 70
// of its settings."). Empty when reading changed nothing (a number in
// another form or a list item in another case is no change). It needs no
// note: zolcfg check says it of many files.
QString readChangesSentence(const QString& shownPath, const ReadReport& report);

// What Open tells the user when reading changed what a file holds (report,
// from reading text over previous): readChangesSentence(), what to do
// next, and each note as a line of its details. Nothing when reading
// changed nothing.
struct ReadChangesMessage {
    QString text;
    QString details;
};
std::optional<ReadChangesMessage> readChangesMessage(const QString& shownPath,
                                                     const QString& text,
                                                     const Settings& previous,
                                                     const ReadReport& report);

// Where and why Open refused a text, in the notes' words: the line of the
// text and its key with what it holds ("1Line_In_Dyn_Comp= holds \"7\": a
// position is 0, 1 or 2"), or the key the text lacks, with where the text
// ends when it ends before the line that should hold the key.
ReadNote refusalNote(const OpenRefusal& refusal);
// The details of Open's message for a refused file: the file (as shown),
// then refusalNote() as a line of its own.
QString refusalDetails(const QString& shownPath, const OpenRefusal& refusal);

} // namespace zol
