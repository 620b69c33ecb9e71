// Writes the line table of docs/file-format.md from the program itself. The
// key table (zol::SettingsFileFormat()) gives the lines in the writer's order
// with their keys and value forms; a freshly created main window gives each
// control's caption, range, list items and factory default. So the document
// cannot drift from the program.
//
//   zol_fileformat_doc <file-format.md>          rewrites the table in place
//   zol_fileformat_doc --check <file-format.md>  fails when the table differs
//
// Only the part between the two marker lines is generated; the rest of the
// document is written by hand.

#include "DSPConfig.h"
#include "DspFrame.h"
#include "FileFormat.h"
#include "IOGrid.h"
#include "Main.h"
#include "ScriptedDialogs.h"
#include "SpinBox.h"
#include "TextField.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTextStream>

#include <stdexcept>

using namespace Qt::StringLiterals;
using zol::ControlScope;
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

QString number(double value, bool whole) {
    return whole ? QString::number(qRound64(value)) : QString::number(value, 'f', 2);
}

class Describer {
public:
    explicit Describer(TFormMain& window) : m_window(window) {}

    QString table() const;

private:
    QWidget* controlOf(const FormatLine& line) const;
    QString setting(const FormatLine& line, QWidget* control) const;
    QString captionOf(QWidget* control) const;
    static QString values(const FormatLine& line, QWidget* control);
    QString byDefault(const FormatLine& line, QWidget* control) const;

    TFormMain& m_window;
};

QWidget* Describer::controlOf(const FormatLine& line) const {
    QWidget* control = nullptr;
    switch (line.scope) {
    case ControlScope::None:
        return nullptr;
    case ControlScope::Window:
    case ControlScope::Grid:
        control = m_window.findChild<QWidget*>(line.control);
        break;
    case ControlScope::Panel:
        control = m_window.dspConfig()->FindComponent(line.control);
        break;
    case ControlScope::Frame:
        if (auto* frame = qobject_cast<DspFrame*>(m_window.dspConfig()->FindComponent(line.frame)))
            control = frame->FindComponent(line.control);
        break;
    }
    if (!control)
        throw std::runtime_error(
            (u"no control "_s + line.frame + u'/' + line.control + u" for "_s + line.key)
                .toStdString());
    return control;
}

// The caption the window shows for a control: its label, or its own text.
QString Describer::captionOf(QWidget* control) const {
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    const auto labels = m_window.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->buddy() == control) {
            QString text = label->text().trimmed();
            if (text.endsWith(u':'))
                text.chop(1);
            return text;
        }
    }
    return control->accessibleName();
}

// Where the setting is found: page, group and caption, or the DSP field's
// accessible name.
QString Describer::setting(const FormatLine& line, QWidget* control) const {
    if (line.scope == ControlScope::None)
        return line.key == u"App="_s ? u"Identifies a settings file of this program"_s
                                     : u"Version of the format (not read)"_s;
    if (line.scope == ControlScope::Grid) {
        auto* grid = qobject_cast<IOGrid*>(control);
        return u"Digital IO › channel %1 › %2"_s.arg(line.gridRow + 1)
            .arg(grid->horizontalHeaderItem(line.gridColumn)->text());
    }
    if (line.scope != ControlScope::Window) {
        QString text = u"DSP › "_s + control->accessibleName();
        if (!line.read)
            text += u" (repeated, not read)"_s;
        return text;
    }
    QStringList path;
    const QTabWidget* tabs = m_window.tabControl();
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (const int page = tabs->indexOf(w); page >= 0) {
            path.prepend(tabs->tabText(page));
            break;
        }
        if (auto* group = qobject_cast<QGroupBox*>(w); group && group != control)
            path.prepend(group->title().trimmed());
    }
    path.removeDuplicates();
    path.append(captionOf(control));
    return path.join(u" › "_s);
}

QString Describer::values(const FormatLine& line, QWidget* control) {
    switch (line.form) {
    case ValueForm::Fixed:
        return u"always "_s + code(line.fixedValue);
    case ValueForm::Flag:
        return u"`1` or `0`"_s;
    case ValueForm::GridFlag:
        return line.setText == u"t"_s ? u"`1` ticked, `0` not"_s
                                      : u"`1` for %1, `0` otherwise"_s.arg(code(line.setText));
    case ValueForm::SerialMode:
        return u"`1` %1, anything else %2"_s.arg(
            qobject_cast<QAbstractButton*>(control)->text(),
            control->window()->findChild<QAbstractButton*>(line.companion)->text());
    case ValueForm::Serial2Enabled:
        return u"`1` or `0`; always `0` unless RS232 is chosen"_s;
    case ValueForm::Text: {
        auto* field = qobject_cast<TextField*>(control);
        return field->addressField()
                   ? u"up to %1 characters: digits and `.`"_s.arg(TextField::maxChars)
                   : u"up to %1 characters"_s.arg(TextField::maxChars);
    }
    case ValueForm::ListText: {
        auto* list = qobject_cast<QComboBox*>(control);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(code(list->itemText(i)));
        return items.join(u", "_s);
    }
    case ValueForm::ListPosition: {
        auto* list = qobject_cast<QComboBox*>(control);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(u"`%1` %2"_s.arg(i).arg(list->itemText(i)));
        return items.join(u", "_s);
    }
    case ValueForm::WholeNumber:
    case ValueForm::DecimalNumber: {
        auto* box = qobject_cast<ValueSpinBox*>(control);
        const bool whole = box->integerValues();
        QString text =
            u"%1 to %2"_s.arg(number(box->minimum(), whole), number(box->maximum(), whole));
        if (box->singleStep() != 1.0)
            text += u", step "_s + number(box->singleStep(), whole);
        return text;
    }
    }
    return {};
}

// What the Save command writes for the line right after start-up.
QString Describer::byDefault(const FormatLine& line, QWidget* control) const {
    const auto flag = [](bool set) { return set ? u"`1`"_s : u"`0`"_s; };
    switch (line.form) {
    case ValueForm::Fixed:
        return code(line.fixedValue);
    case ValueForm::Flag:
        return flag(qobject_cast<QAbstractButton*>(control)->isChecked());
    case ValueForm::GridFlag:
        return flag(qobject_cast<IOGrid*>(control)->cellText(line.gridRow, line.gridColumn) ==
                    line.setText);
    case ValueForm::SerialMode:
        return flag(qobject_cast<QAbstractButton*>(control)->isChecked());
    case ValueForm::Serial2Enabled: {
        const auto* mode = m_window.findChild<QAbstractButton*>(line.companion);
        return flag(mode->isChecked() && qobject_cast<QAbstractButton*>(control)->isChecked());
    }
    case ValueForm::Text:
        return code(qobject_cast<TextField*>(control)->text());
    case ValueForm::ListText:
        return code(qobject_cast<QComboBox*>(control)->currentText());
    case ValueForm::ListPosition:
        return code(QString::number(qobject_cast<QComboBox*>(control)->currentIndex()));
    case ValueForm::WholeNumber:
    case ValueForm::DecimalNumber:
        return code(qobject_cast<ValueSpinBox*>(control)->text());
    }
    return {};
}

QString Describer::table() const {
    const std::vector<FormatLine>& lines = zol::SettingsFileFormat();
    QString out;
    QTextStream s(&out);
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
        QWidget* control = controlOf(line);
        s << "| " << i + 1 << " | `" << line.key << "` | " << cell(setting(line, control)) << " | "
          << formName(line.form) << " | " << cell(values(line, control)) << " | "
          << cell(byDefault(line, control)) << " |\n";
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
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The file's numbers are those of a decimal point, whatever the user's
    // locale.
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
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

        zol::ScriptedDialogs dialogs;
        TFormMain window(dialogs);
        window.show(); // showing fills the lists and the grid
        const QString updated = withTable(document, Describer(window).table());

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
