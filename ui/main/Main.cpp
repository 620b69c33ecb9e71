#include "Main.h"

#include "About.h"
#include "DspPanel.h"
#include "Dialogs.h"
#include "FittedFont.h"
#include "Resources.h"
#include "SettingsBinding.h"
#include "ui_DigitalIOPage.h"
#include "ui_Main.h"
#include "ui_SerialPage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

TFormMain::TFormMain(zol::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), ui(std::make_unique<Ui::FormMain>()),
      uiDIO(std::make_unique<Ui::DigitalIOPage>()), uiSerial(std::make_unique<Ui::SerialPage>()) {
    ui->setupUi(this);
    uiDIO->setupUi(ui->TabItemDIO);
    uiSerial->setupUi(ui->TabItemSerial);
    zol::initResources();

    // The pages are chosen with the mouse (or Ctrl+Tab); the tab bar itself
    // is not a stop of the Tab key.
    ui->TabControl1->setFocusPolicy(Qt::NoFocus);
    ui->TabControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    ui->TabControl1->tabBar()->setExpanding(false);
    fitCaptions();
    setAcceptDrops(true);

    connect(ui->ButtonOpenConfig, &QPushButton::clicked, this,
            [this] { zol::runReported(m_dialogs, this, [this] { ButtonOpenConfigClick(); }); });
    connect(ui->ButtonSaveConfig, &QPushButton::clicked, this,
            [this] { zol::runReported(m_dialogs, this, [this] { ButtonSaveConfigClick(); }); });
    connect(ui->btnAbout, &QPushButton::clicked, this, &TFormMain::btnAboutClick);

    FormCreate();
}

TFormMain::~TFormMain() = default;

namespace {

// The one local settings file (*.cfg) a drag carries, or nothing: several
// files, another kind of file or a link to a web page are not taken.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    return path.endsWith(QStringLiteral(".cfg"), Qt::CaseInsensitive) ? path : QString();
}

} // namespace

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The drag's source waits until the drop returns: the file is opened,
    // and any message shown, once it has.
    openWhenShown(path);
}

void TFormMain::openWhenShown(const QString& path) {
    QTimer::singleShot(0, this, [this, path] {
        zol::runReported(m_dialogs, this, [this, path] { openSettingsFile(path); });
    });
}

// A caption stands right-aligned in the room left of its field. Where the
// user-interface font is too wide for that room, the caption is set in a
// smaller size rather than cut.
void TFormMain::fitCaptions() {
    const auto labels = findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (!label->buddy() || label->wordWrap())
            continue;
        const QFont font = fittedFont(label->font(), label->text(), label->width());
        if (font != label->font())
            label->setFont(font);
    }
}

QTabWidget* TFormMain::tabControl() const {
    return ui->TabControl1;
}

void TFormMain::FormCreate() {
    // The in-cell lists of the grid start hidden.
    setupGridEditor();
    // The DSP panel answers look-ups for every DSP control; it is the canvas
    // that ScrollBoxDSP scrolls over. Its controls are made after the first
    // frame (see paintEvent), or earlier by the first look-up; the Tab key
    // reaches them once they are made.
    FDSPConfig = new DspPanel(nullptr, DspPanel::Controls::CreateWhenNeeded);
    ui->ScrollBoxDSP->setWidget(FDSPConfig);
    connect(FDSPConfig, &DspPanel::controlsCreated, this, &TFormMain::setupFocusOrder);
    // Once every control exists, each settings line is bound to its own, so
    // that Open and Save look nothing up.
    // A line that cannot be bound is reported by the command that needs it.
    connect(FDSPConfig, &DspPanel::controlsCreated, this, [this] {
        try {
            settingsBinding();
        } catch (const std::exception&) {
        }
    });
    setupSerialEditor();
    setupFieldChecks();
    setupFocusOrder();
}

void TFormMain::setVisible(bool visible) {
    if (visible && !m_shown) {
        m_shown = true;
        if (QLayout* l = layout())
            l->activate();
        centreOnScreen();
        FormShow();
        // No control has the focus when the window opens; the first Tab
        // goes to the first control of the focus order.
        setFocus(Qt::OtherFocusReason);
    }
    const bool first = visible && !isVisible() && !m_centred;
    QWidget::setVisible(visible);
    if (visible)
        applyMinimumOuterSize();
    // Once the frame is known, the outer window is centred exactly.
    if (first && frameGeometry().size() != size()) {
        m_centred = true;
        centreOnScreen();
    }
}

void TFormMain::FormShow() {
    ui->TabControl1->setCurrentWidget(ui->TabItemDIO);
    fillGrid();

    const QStringList interfaces{QStringLiteral("1"), QStringLiteral("2")};
    ui->ComboBoxNICEthernet->addItems(interfaces);
    ui->ComboBoxNICWifi->addItems(interfaces);
    ui->ComboBoxNICEthernet->setCurrentIndex(
        ui->ComboBoxNICEthernet->findText(QStringLiteral("1")));
    ui->ComboBoxNICWifi->setCurrentIndex(ui->ComboBoxNICWifi->findText(QStringLiteral("2")));

    ui->ComboBoxQScopeInterface->addItem(QStringLiteral("Wifi"));
    ui->ComboBoxQScopeInterface->setCurrentIndex(0);

    fillSerialPage();
}

// Places the window's outer frame in the middle of its screen's free area.
void TFormMain::centreOnScreen() {
    const QScreen* s = screen();
    if (!s)
        return;
    QRect outer(QPoint(0, 0), frameGeometry().size());
    outer.moveCenter(s->availableGeometry().center());
    move(outer.topLeft()); // move() places the frame
}

// The smallest window is 650 x 560 including its frame and title bar, so the
// client's minimum is that less the frame, known once the window is shown.
void TFormMain::applyMinimumOuterSize() {
    static constexpr QSize minimumOuter(650, 560);
    QSize frame(0, 0);
    if (isVisible())
        frame = frameGeometry().size() - geometry().size();
    const QSize minimum = minimumOuter - frame;
    if (minimumSize() != minimum)
        setMinimumSize(minimum);
}

// The first frame shows no DSP control and no window icon, so both are made
// at the first idle moment after it: the panel's controls long before a
// person can reach the page, and the icon (a 256-pixel picture to decode)
// a moment after the window appears.
void TFormMain::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    QTimer::singleShot(0, this, [this] {
        setWindowIcon(QIcon(QStringLiteral(":/zol/icon.png")));
        FDSPConfig->ensureControls();
    });
}

void TFormMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyMinimumOuterSize();
}

void TFormMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    applyMinimumOuterSize();
}

// The Tab key visits the top bar, then the controls of the page showing, in
// this order; controls of hidden pages, hidden and disabled controls are
// skipped by Qt itself. Names that do not exist (yet) are left out.
void TFormMain::setupFocusOrder() {
    static const char* const head[] = {
        "ButtonOpenConfig", "btnAbout", "ButtonSaveConfig",
        // Digital IO
        "StringGridIOConfig",
        // Network: Ethernet, then Wifi
        "EditIPEthernet", "EditSubnetEthernet", "EditFTPPassword", "EditGatewayEthernet",
        "EditFTPUsername", "EditDNSEthernet", "ComboBoxNICEthernet", "EditIPWifi", "EditSubnetWifi",
        "EditGatewayWifi", "EditWifiSSID", "EditWifiPassword", "ComboBoxNICWifi",
        // Q-Scope
        "EditQScopeIP", "SpinBoxQScopePort", "ComboBoxQScopeInterface",
        // Serial: port 2, port 1, mode
        "CheckBoxSerialEnabled2", "ComboBoxStopBits2", "ComboBoxParity2", "ComboBoxDataBits2",
        "ComboBoxBaud2", "CheckBoxSerialEnabled1", "ComboBoxStopBits1", "ComboBoxParity1",
        "ComboBoxDataBits1", "ComboBoxBaud1", "ComboBoxDuplex1", "RadioButtonRS422",
        "RadioButtonRS232"};
    static const char* const tail[] = {"EditShowFileName", "CheckBoxUnloadPlayers"};

    QList<QWidget*> chain;
    auto add = [&](const char* name) {
        if (auto* w = findChild<QWidget*>(QLatin1String(name)))
            chain.append(w);
    };
    for (const char* name : head)
        add(name);
    // The DSP page: the panel's controls in their own order (the editor
    // inside a spin box stands for the spin box).
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (ui->ScrollBoxDSP->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy())
            chain.append(w);
    }
    for (const char* name : tail)
        add(name);

    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void TFormMain::btnAboutClick() {
    if (FAbout)
        FAbout->showModalOver(this);
}
