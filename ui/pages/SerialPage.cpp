#include "SerialPage.h"

#include "SettingsBinding.h"
#include "ui_SerialPage.h"

#include <QApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// The lists hold the values the device takes, as the file writes them.
QStringList baudRates() {
    return {u"110"_s,   u"300"_s,   u"600"_s,   u"1200"_s,  u"2400"_s,  u"4800"_s,
            u"9600"_s,  u"14400"_s, u"19200"_s, u"38400"_s, u"56000"_s, u"57600"_s};
}
QStringList dataBits() {
    return {u"8"_s};
}
QStringList stopBits() {
    return {u"1"_s, u"2"_s};
}
QStringList parities() {
    return {u"None"_s, u"Odd"_s, u"Even"_s};
}
QStringList duplexModes() {
    return {u"Half"_s, u"Full"_s};
}

// Fills a list with exactly its items and selects the start item.
void fillList(QComboBox* list, const QStringList& items, const QString& start) {
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(list->findText(start));
}

} // namespace

SerialPage::SerialPage(QWidget* parent) : SettingsPage(parent) {}

SerialPage::~SerialPage() = default;

void SerialPage::createControls(zol::SettingsBinding& binding) {
    m_ui = std::make_unique<Ui::SerialPage>();
    m_ui->setupUi(this);
    Ui::SerialPage& s = *m_ui;

    // Choosing a mode, by a click, a key or Open, shows the ports' controls
    // that go with it.
    connect(s.RadioButtonRS232, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            showMode(true);
    });
    connect(s.RadioButtonRS422, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            showMode(false);
    });
    // Both mode buttons stay Tab stops. (Qt keeps only the focused button of
    // an exclusive group in the Tab chain and moves between them by arrow keys;
    // the arrow keys keep working.)
    const QPointer<QRadioButton> rs232 = s.RadioButtonRS232;
    const QPointer<QRadioButton> rs422 = s.RadioButtonRS422;
    connect(qApp, &QApplication::focusChanged, rs232, [rs232, rs422](QWidget*, QWidget* now) {
        if (rs232 && rs422 && (now == rs232 || now == rs422)) {
            rs232->setFocusPolicy(Qt::StrongFocus);
            rs422->setFocusPolicy(Qt::StrongFocus);
        }
    });
    // Any change of a box, by the user or by the program, enables its port.
    for (const Port& port : ports())
        connect(port.enabled, &QAbstractButton::toggled, this,
                [this, port](bool on) { enablePort(port, on); });

    setStartState();

    binding.bindSerialMode(u"Serial_Is_RS232="_s, s.RadioButtonRS232, s.RadioButtonRS422);
    binding.bind(u"1Serial_Enabled="_s, s.CheckBoxSerialEnabled1);
    binding.bind(u"1Serial_Baud="_s, s.ComboBoxBaud1);
    binding.bind(u"1Serial_Data_Bits="_s, s.ComboBoxDataBits1);
    binding.bind(u"1Serial_Stop_Bits="_s, s.ComboBoxStopBits1);
    binding.bind(u"1Serial_Parity="_s, s.ComboBoxParity1);
    binding.bind(u"1Serial_Duplex="_s, s.ComboBoxDuplex1);
    binding.bind(u"2Serial_Enabled="_s, s.CheckBoxSerialEnabled2);
    binding.bind(u"2Serial_Baud="_s, s.ComboBoxBaud2);
    binding.bind(u"2Serial_Data_Bits="_s, s.ComboBoxDataBits2);
    binding.bind(u"2Serial_Stop_Bits="_s, s.ComboBoxStopBits2);
    binding.bind(u"2Serial_Parity="_s, s.ComboBoxParity2);
}

// The page's starting state: RS232, both ports disabled at 9600 8N1 with
// no parity, and half duplex for RS422 / RS485.
void SerialPage::setStartState() {
    Ui::SerialPage& s = *m_ui;
    s.RadioButtonRS232->setChecked(true);
    showMode(true);
    for (const Port& port : ports()) {
        port.enabled->setChecked(false);
        fillList(port.baud, baudRates(), u"9600"_s);
        fillList(port.dataBits, dataBits(), u"8"_s);
        fillList(port.stopBits, stopBits(), u"1"_s);
        fillList(port.parity, parities(), u"None"_s);
        // The duplex list starts enabled; from the first change of the box
        // on it follows the box like the other lists.
        if (port.duplex)
            fillList(port.duplex, duplexModes(), u"Half"_s);
        for (QComboBox* list : {port.baud, port.dataBits, port.stopBits, port.parity})
            list->setEnabled(false);
    }
}

std::array<SerialPage::Port, 2> SerialPage::ports() const {
    const Ui::SerialPage& s = *m_ui;
    return {{{s.CheckBoxSerialEnabled1, s.ComboBoxBaud1, s.ComboBoxDataBits1, s.ComboBoxStopBits1,
              s.ComboBoxParity1, s.ComboBoxDuplex1},
             {s.CheckBoxSerialEnabled2, s.ComboBoxBaud2, s.ComboBoxDataBits2, s.ComboBoxStopBits2,
              s.ComboBoxParity2, nullptr}}};
}

void SerialPage::showMode(bool rs232) {
    m_ui->GroupBoxSerial2->setVisible(rs232);
    m_ui->ComboBoxDuplex1->setVisible(!rs232);
    m_ui->LabelDuplex->setVisible(!rs232);
}

void SerialPage::enablePort(const Port& port, bool on) {
    for (QComboBox* list : {port.baud, port.dataBits, port.stopBits, port.parity, port.duplex}) {
        if (list)
            list->setEnabled(on);
    }
}
