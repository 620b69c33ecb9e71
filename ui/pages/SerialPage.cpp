#include "SerialPage.h"

#include "SettingsBinding.h"
#include "ui_SerialPage.h"

#include <QApplication>
#include <QPointer>

using zol::Line;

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

    binding.bindSerialMode(s.RadioButtonRS232, s.RadioButtonRS422);
    binding.bind(Line::Serial1Enabled, s.CheckBoxSerialEnabled1);
    binding.bind(Line::Serial1Baud, s.ComboBoxBaud1);
    binding.bind(Line::Serial1DataBits, s.ComboBoxDataBits1);
    binding.bind(Line::Serial1StopBits, s.ComboBoxStopBits1);
    binding.bind(Line::Serial1Parity, s.ComboBoxParity1);
    binding.bind(Line::Serial1Duplex, s.ComboBoxDuplex1);
    binding.bind(Line::Serial2Enabled, s.CheckBoxSerialEnabled2);
    binding.bind(Line::Serial2Baud, s.ComboBoxBaud2);
    binding.bind(Line::Serial2DataBits, s.ComboBoxDataBits2);
    binding.bind(Line::Serial2StopBits, s.ComboBoxStopBits2);
    binding.bind(Line::Serial2Parity, s.ComboBoxParity2);
}

// The page's starting state beyond the settings' factory values (which
// binding puts in): RS232's controls shown, and the ports' lists disabled.
// (The form ticks both boxes, so the binding's unticking runs their change
// handler, which disables the duplex list too.)
void SerialPage::setStartState() {
    showMode(true);
    for (const Port& port : ports()) {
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
