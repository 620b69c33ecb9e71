// Writes the line table of docs/file-format.md from the settings table
// itself (zol::settingsFileFormat()): the lines in the writer's order with
// their keys, the settings' names, value rules and factory values, the same
// table that Open and Save go by. So the document cannot drift from the
// program. It needs no window.
//
//   zol_fileformat_doc <file-format.md>          rewrites the table in place
//   zol_fileformat_doc --check <file-format.md>  fails when the table differs
//
// Only the part between the two marker lines is generated; the rest of the
// document is written by hand.

#include "FileFormat.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>

#include <stdexcept>

using namespace Qt::StringLiterals;
using zol::FormatLine;
using zol::ValueForm;

namespace {

const QString kBegin = u"<!-- BEGIN LINE TABLE: made by `bash scripts/file-format-doc.sh`; "
                       u"do not edit by hand -->"_s;
const QString kEnd = u"<!-- END LINE TABLE -->"_s;

// The sections of the table, each named by the key of its first line.
struct Section {
    QString firstKey;
    QString title;
};
const Section kSections[] = {
    {u"App="_s, u"Header"_s},
    {u"0Dig_Enabled="_s, u"Digital I/O, rows 0 to 11"_s},
    {u"Ethernet_NIC="_s, u"Network and Q-Scope"_s},
    {u"Serial_Is_RS232="_s, u"Serial ports"_s},
    {u"1Player_Gain="_s, u"Players 1 to 8 and mix bus 1"_s},
    {u"1Line_In_Gain="_s, u"Line inputs 1 and 2"_s},
    {u"Ducker_Mute_Line1="_s, u"Ducker"_s},
    {u"1In_1Out_Mix_Bus2="_s, u"Mix bus 2, inputs 1 to 6"_s},
    {u"1Out_Low_Pass_Bypass="_s, u"Outputs 1 to 4"_s},
    {u"Current_Show="_s, u"Misc"_s},
};

QString code(const QString& text) {
    return text.isEmpty() ? u"(empty)"_s : u'`' + text + u'`';
}

QString cell(QString text) {
    return text.replace(u'|', u"\\|"_s);
}

QString formName(ValueForm form) {
    switch (form) {
    case ValueForm::Fixed:
        return u"fixed"_s;
    case ValueForm::Flag:
    case ValueForm::GridFlag:
    case ValueForm::SerialMode:
    case ValueForm::Serial2Enabled:
        return u"flag"_s;
    case ValueForm::Text:
        return u"text"_s;
    case ValueForm::ListText:
        return u"list text"_s;
    case ValueForm::ListPosition:
        return u"list position"_s;
    case ValueForm::WholeNumber:
        return u"whole number"_s;
    case ValueForm::DecimalNumber:
        return u"decimal number"_s;
    }
    return {};
}

QString number(qint64 hundredths, bool whole) {
    return whole ? QString::number(qRound64(hundredths / 100.0))
                 : QString::number(hundredths / 100.0, 'f', 2);
}

QString values(const FormatLine& line) {
    switch (line.form) {
    case ValueForm::Fixed:
        return u"always "_s + code(line.defaultValue);
    case ValueForm::Flag:
        return u"`1` or `0`"_s;
    case ValueForm::GridFlag:
        switch (*line.digitalFlag) {
        case zol::DigitalFlag::Output:
            return u"`1` for `Output`, `0` otherwise"_s;
        case zol::DigitalFlag::DefaultOn:
            return u"`1` for `On`, `0` otherwise"_s;
        default:
            return u"`1` ticked, `0` not"_s;
        }
    case ValueForm::SerialMode:
        return u"`1` %1, anything else %2"_s.arg(line.items.value(0), line.items.value(1));
    case ValueForm::Serial2Enabled:
        return u"`1` or `0`; always `0` unless RS232 is chosen"_s;
    case ValueForm::Text:
        return line.address ? u"up to %1 characters: digits and `.`"_s.arg(zol::kTextFieldMaxChars)
                            : u"up to %1 characters"_s.arg(zol::kTextFieldMaxChars);
    case ValueForm::ListText: {
        QStringList items;
        for (const QString& item : line.items)
            items.append(code(item));
        return items.join(u", "_s);
    }
    case ValueForm::ListPosition: {
        QStringList items;
        for (int i = 0; i < line.items.size(); ++i)
            items.append(u"`%1` %2"_s.arg(i).arg(line.items[i]));
        return items.join(u", "_s);
    }
    case ValueForm::WholeNumber:
    case ValueForm::DecimalNumber: {
        const bool whole = line.number.whole;
        QString text = u"%1 to %2"_s.arg(number(line.number.minimum, whole),
                                         number(line.number.maximum, whole));
        if (line.number.step != 100)
            text += u", step "_s + number(line.number.step, whole);
        return text;
    }
    }
    return {};
}

QString table() {
    const std::vector<FormatLine>& lines = zol::settingsFileFormat();
    // The factory values as Save writes them right after start-up.
    const QStringList written = zol::writeSettings(zol::Settings()).split(u'\n');
    QString out;
    QTextStream s(&out);
    // The count is written here, from the table, and nowhere else.
    s << "\nA file has " << lines.size() << " lines.\n";
    const Section* section = std::begin(kSections);
    for (size_t i = 0; i < lines.size(); ++i) {
        const FormatLine& line = lines[i];
        if (section != std::end(kSections) && line.key == section->firstKey) {
            size_t last = lines.size();
            if (section + 1 != std::end(kSections)) {
                for (size_t k = i + 1; k < lines.size(); ++k)
                    if (lines[k].key == (section + 1)->firstKey) {
                        last = k;
                        break;
                    }
            }
            s << "\n### Lines " << i + 1 << " to " << last << ": " << section->title << "\n\n"
              << "| Line | Key | Setting | Form | Values | Default |\n"
              << "|---:|---|---|---|---|---|\n";
            ++section;
        }
        const QString byDefault = written.at(qsizetype(i)).mid(line.key.size());
        s << "| " << i + 1 << " | `" << line.key << "` | " << cell(line.name) << " | "
          << formName(line.form) << " | " << cell(values(line)) << " | " << cell(code(byDefault))
          << " |\n";
    }
    if (section != std::end(kSections))
        throw std::runtime_error((u"no line has the key "_s + section->firstKey).toStdString());
    return out;
}

// The document with its generated part replaced by table.
QString withTable(const QString& document, const QString& table) {
    const qsizetype begin = document.indexOf(kBegin);
    const qsizetype end = document.indexOf(kEnd);
    if (begin < 0 || end < begin)
        throw std::runtime_error("the document has no line table markers");
    const qsizetype from = begin + kBegin.size();
    return document.left(from) + u'\n' + table + u'\n' + document.mid(end);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    const bool check = args.removeOne(u"--check"_s);
    if (args.size() != 1) {
        err << "usage: zol_fileformat_doc [--check] <file-format.md>\n";
        return 2;
    }
    const QString path = args.first();

    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error((path + u": "_s + file.errorString()).toStdString());
        const QString document = QString::fromUtf8(file.readAll());
        file.close();

        const QString updated = withTable(document, table());

        if (check) {
            if (updated == document)
                return 0;
            const QStringList had = document.split(u'\n'), wants = updated.split(u'\n');
            for (qsizetype i = 0; i < std::max(had.size(), wants.size()); ++i) {
                if (had.value(i) != wants.value(i)) {
                    err << path << ":" << i + 1 << ": the line table is out of date\n"
                        << "  committed: " << had.value(i) << "\n"
                        << "  program:   " << wants.value(i) << "\n"
                        << "regenerate it with: bash scripts/file-format-doc.sh\n";
                    break;
                }
            }
            return 1;
        }
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(updated.toUtf8()) < 0 || !out.commit())
            throw std::runtime_error((path + u": "_s + out.errorString()).toStdString());
    } catch (const std::exception& e) {
        err << "zol_fileformat_doc: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
