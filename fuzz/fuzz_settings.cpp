// Reads any bytes into settings, without a window, and checks what must hold
// for every input:
//  - a refused text is refused again, the same way;
//  - the text Save writes for accepted settings reads back (with those
//    settings as the previous ones) to the same settings, and writes the
//    same text again;
//  - that text, encoded as Save writes it and read as Open reads it, is the
//    same text: what Save writes is what Open reads;
//  - Save's checks give the same answer twice; for the settings read back
//    they refuse for the same reason at the same setting, in the same words
//    where those settings are the same (port 2's tick outside RS232 mode
//    does not come back, and a refusal then asks for it);
//  - the notes of zolcfg check: none for a refused text, none for the text
//    Save wrote, and every note of the input names one of its lines or a
//    missing key;
//  - the field rules: any text put into a text field gives at most 15
//    characters the field takes, and putting that in again changes nothing;
//    any text put into a number field gives nothing or a value in range.

#include "ConfigText.h"
#include "FileFormat.h"
#include "ReadNotes.h"
#include "Settings.h"
#include "ValueRules.h"
#include "Windows1252.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz_settings: property broken: %s\n", property);
        std::abort();
    }
}

// Prints both sides before giving up, so that a finding says what differed.
void RequireSame(const QString& first, const QString& second, const char* property) {
    if (first != second) {
        std::fprintf(stderr, "fuzz_settings: first:\n%s\nfuzz_settings: second:\n%s\n",
                     qPrintable(first), qPrintable(second));
        Require(false, property);
    }
}

// Each line whose value differs, as "key first | second".
QString Differences(const zol::Settings& first, const zol::Settings& second) {
    const std::vector<zol::FormatLine>& lines = zol::settingsFileFormat();
    QString differences;
    for (int i = 0; i < int(lines.size()); ++i) {
        if (first.value(i) != second.value(i))
            differences += lines[i].key + u' ' + first.value(i) + QStringLiteral(" | ") +
                           second.value(i) + u'\n';
    }
    return differences;
}

QString RefusalText(const std::optional<zol::OpenRefusal>& refusal) {
    if (!refusal)
        return QStringLiteral("<none>");
    return QString::number(refusal->kind) + u' ' + QString::number(refusal->line) + u' ' +
           refusal->reason;
}

QString SaveText(const std::optional<zol::SaveRefusal>& refusal) {
    if (!refusal)
        return QStringLiteral("<saves>");
    return QString::number(refusal->kind) + u' ' + QString::number(refusal->line) + u' ' +
           refusal->message;
}

// Why Save refuses and where it sends the user, without its sentence.
QString SaveReason(const std::optional<zol::SaveRefusal>& refusal) {
    if (!refusal)
        return QStringLiteral("<saves>");
    return QString::number(refusal->kind) + u' ' + QString::number(refusal->line);
}

// The field rules over the input's text, as a text put into a field.
void CheckFieldRules(const QString& text) {
    for (const bool address : {false, true}) {
        const QString field = zol::fieldText(text, address);
        Require(field.size() <= zol::kTextFieldMaxChars, "a text field holds at most 15 characters");
        for (const QChar c : field)
            Require(zol::isFieldCharacter(c, address), "a text field holds only what it takes");
        RequireSame(zol::fieldText(field, address), field,
                    "a field's text put in again changes nothing");
    }
    const QString piece = text.left(64);
    // A file's number is the double the C locale's parser reads, whichever
    // way it is read.
    for (const QString& value : {piece, piece.section(u'=', 1, 1).section(u'\n', 0, 0)}) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double parsed = c.toDouble(QString(value).replace(u',', u'.').trimmed(), &ok);
        const std::optional<double> read = zol::readFileNumber(value);
        Require(read.has_value() == (ok && std::isfinite(parsed)),
                "a file's number is read when the C parser reads it");
        Require(!read || (*read == parsed && std::signbit(*read) == std::signbit(parsed)),
                "a file's number is read to the C parser's value");
    }
    for (const zol::NumberRule& rule :
         {zol::NumberRule{true, 100, 6553500, 100}, zol::NumberRule{false, -10000, 2400, 50}}) {
        for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German)}) {
            if (const std::optional<qint64> value = zol::numberFieldValue(rule, piece, locale))
                Require(*value >= rule.minimum && *value <= rule.maximum,
                        "a number field's value lies in its range");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int modeLine = zol::lineIndex(zol::Line::SerialIsRs232);
    static const int port2Line = zol::lineIndex(zol::Line::Serial2Enabled);
    Require(modeLine >= 0 && port2Line >= 0, "the serial mode and port 2 have lines");

    const QString text =
        zol::configTextFromBytes(QByteArrayView(data, static_cast<qsizetype>(size)));
    CheckFieldRules(text);
    const zol::ReadResult first = zol::readSettings(text, zol::Settings());
    Require(first.settings.has_value() != first.refusal.has_value(),
            "a read gives either settings or a refusal");
    const std::vector<zol::ReadNote> notes = zol::readNotes(text);

    if (first.refusal) {
        const zol::ReadResult again = zol::readSettings(text, zol::Settings());
        Require(!again.settings, "a refused text is refused again");
        RequireSame(RefusalText(first.refusal), RefusalText(again.refusal),
                    "a refused text is refused the same way again");
        Require(notes.empty(), "a refused text gives no notes");
        return 0;
    }
    const int textLines = int(text.count(u'\n'));
    for (const zol::ReadNote& note : notes)
        Require(note.fileLine == -1 || (note.fileLine >= 1 && note.fileLine <= textLines),
                "a note names a line of the text, or a missing key");

    const zol::Settings& settings = *first.settings;
    const QString written = zol::writeSettings(settings);
    RequireSame(zol::configTextFromBytes(zol::encodeWindows1252(written)), written,
                "the bytes Save writes read back to the text it wrote");

    const zol::ReadResult second = zol::readSettings(written, settings);
    Require(second.settings.has_value(), "the text Save wrote is not refused");
    // Port 2's box keeps its tick while RS232 is not chosen, but the file
    // then says "0": only its written value comes back.
    zol::Settings expected = settings;
    if (!zol::isRs232(settings))
        expected.setValue(port2Line, QStringLiteral("0"));
    if (!(*second.settings == expected)) {
        std::fprintf(stderr, "fuzz_settings: differing lines:\n%s",
                     qPrintable(Differences(expected, *second.settings)));
        Require(false, "the text Save wrote reads back to the same settings");
    }
    RequireSame(zol::writeSettings(*second.settings), written,
                "the settings read back write the same text");
    Require(zol::readNotes(written, settings).empty(), "the text Save wrote gives no notes");

    const std::optional<zol::SaveRefusal> refusal = zol::checkSave(settings);
    const QString check = SaveText(refusal);
    RequireSame(SaveText(zol::checkSave(settings)), check, "Save's checks answer the same twice");
    // Read back, Save refuses for the same reason and sends the user to the
    // same setting. Its sentence names the steps the user must take in the
    // window that holds the settings: where port 2's tick did not come back,
    // it asks for that tick too.
    const std::optional<zol::SaveRefusal> refusalReadBack = zol::checkSave(*second.settings);
    RequireSame(SaveReason(refusalReadBack), SaveReason(refusal),
                "Save refuses the settings read back for the same reason at the same setting");
    if (settings == *second.settings)
        RequireSame(SaveText(refusalReadBack), check,
                    "Save's checks answer the same for the same settings read back");
    return 0;
}
