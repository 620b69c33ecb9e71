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
    connect(s.CheckBoxSerialEnabled1, &QAbstractButton::toggled, this, &SerialPage::enablePort1);
    connect(s.CheckBoxSerialEnabled2, &QAbstractButton::toggled, this, &SerialPage::enablePort2);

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

// The page's starting state: RS232, both ports disabled at 9600 8N1.
void SerialPage::setStartState() {
    Ui::SerialPage& s = *m_ui;

    s.RadioButtonRS232->setChecked(true);
    s.GroupBoxSerial2->setVisible(true);

    s.CheckBoxSerialEnabled1->setChecked(false);
    s.ComboBoxBaud1->setEnabled(false);
    s.ComboBoxDataBits1->setEnabled(false);
    s.ComboBoxParity1->setEnabled(false);
    s.ComboBoxStopBits1->setEnabled(false);
    s.ComboBoxDuplex1->setVisible(false);
    s.LabelDuplex->setVisible(false);

    fillList(s.ComboBoxBaud1, baudRates(), u"9600"_s);
    fillList(s.ComboBoxDataBits1, dataBits(), u"8"_s);
    fillList(s.ComboBoxStopBits1, stopBits(), u"1"_s);
    fillList(s.ComboBoxParity1, parities(), u"None"_s);
    fillList(s.ComboBoxDuplex1, duplexModes(), u"Half"_s);

    s.CheckBoxSerialEnabled2->setChecked(false);
    s.ComboBoxBaud2->setEnabled(false);
    s.ComboBoxDataBits2->setEnabled(false);
    s.ComboBoxParity2->setEnabled(false);
    s.ComboBoxStopBits2->setEnabled(false);

    fillList(s.ComboBoxBaud2, baudRates(), u"9600"_s);
    fillList(s.ComboBoxDataBits2, dataBits(), u"8"_s);
    fillList(s.ComboBoxStopBits2, stopBits(), u"1"_s);
    fillList(s.ComboBoxParity2, parities(), u"None"_s);
}

void SerialPage::showMode(bool rs232) {
    m_ui->GroupBoxSerial2->setVisible(rs232);
    m_ui->ComboBoxDuplex1->setVisible(!rs232);
    m_ui->LabelDuplex->setVisible(!rs232);
}

void SerialPage::enablePort1(bool on) {
    m_ui->ComboBoxBaud1->setEnabled(on);
    m_ui->ComboBoxDataBits1->setEnabled(on);
    m_ui->ComboBoxParity1->setEnabled(on);
    m_ui->ComboBoxStopBits1->setEnabled(on);
    m_ui->ComboBoxDuplex1->setEnabled(on);
}

void SerialPage::enablePort2(bool on) {
    m_ui->ComboBoxBaud2->setEnabled(on);
    m_ui->ComboBoxDataBits2->setEnabled(on);
    m_ui->ComboBoxParity2->setEnabled(on);
    m_ui->ComboBoxStopBits2->setEnabled(on);
}
