#include "MainWindow.h"

#include "AboutDialog.h"
#include "AddressCheck.h"
#include "ConfigText.h"
#include "Dialogs.h"
#include "DigitalIoPage.h"
#include "DspPage.h"
#include "DspPanel.h"
#include "PageFocus.h"
#include "Resources.h"
#include "SettingsBinding.h"
#include "TextField.h"
#include "WheelFilter.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

using namespace Qt::StringLiterals;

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
    return path.endsWith(u".cfg"_s, Qt::CaseInsensitive) ? path : QString();
}

// Both commands ask for a settings file the same way; only the title and
// the save dialog's question before replacing differ.
zol::FileDialogRequest settingsFileRequest(const QString& title) {
    zol::FileDialogRequest request;
    request.title = title;
    request.filter = MainWindow::tr("ZOL4 Config Files (*.cfg)");
    request.defaultSuffix = u"cfg"_s;
    return request;
}

// The text of an error that stopped a command.
QString errorText(const std::exception& error) {
    if (const auto* settings = dynamic_cast<const zol::SettingsError*>(&error))
        return settings->message();
    return QString::fromUtf8(error.what());
}

} // namespace

MainWindow::MainWindow(zol::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_ui(std::make_unique<Ui::MainWindow>()) {
    m_ui->setupUi(this);
    zol::initResources();

    // The pages are chosen with the mouse (or Ctrl+Tab); the tab bar itself
    // is not a stop of the Tab key. A page switch leaves the focus in no
    // value control that nobody chose.
    QTabWidget* tabs = m_ui->TabControl1;
    tabs->tabBar()->setExpanding(false);
    auto* pageFocus = PageFocus::install(this, tabs);
    connect(tabs, &QTabWidget::currentChanged, this, [this, pageFocus] {
        // Qt hands the focus to the new page when it was on the old one;
        // the control it lands on was not left by the user, so no check.
        if (m_refocusing)
            return;
        m_refocusing = true;
        pageFocus->leavePage();
        m_refocusing = false;
    });
    setAcceptDrops(true);
    WheelFilter::install(this);

    connect(m_ui->ButtonOpenConfig, &QPushButton::clicked, this,
            [this] { zol::runReported(m_dialogs, this, [this] { openSettings(); }); });
    connect(m_ui->ButtonSaveConfig, &QPushButton::clicked, this,
            [this] { zol::runReported(m_dialogs, this, [this] { saveSettings(); }); });
    connect(m_ui->btnAbout, &QPushButton::clicked, this,
            [this] { zol::runReported(m_dialogs, this, [this] { showAbout(); }); });

    for (SettingsPage* page : pages())
        connect(page, &SettingsPage::created, this, [this, page] { pageCreated(page); });
    // The first page is the one the window opens on; the others are made
    // when first shown or needed, or once the first frame is painted.
    m_ui->TabItemDIO->ensureCreated();
}

MainWindow::~MainWindow() = default;

QTabWidget* MainWindow::tabWidget() const {
    return m_ui->TabControl1;
}

DspPanel* MainWindow::dspPanel() const {
    return m_ui->TabItemDSP->panel();
}

QList<SettingsPage*> MainWindow::pages() const {
    return {m_ui->TabItemDIO,    m_ui->TabItemNetwork, m_ui->TabItemQScope,
            m_ui->TabItemSerial, m_ui->TabItemDSP,     m_ui->TabItemMisc};
}

void MainWindow::createPages() {
    for (SettingsPage* page : pages())
        page->ensureCreated();
}

SettingsPage* MainWindow::pageHolding(int line) const {
    for (SettingsPage* page : pages()) {
        if (page->binding().holds(line))
            return page;
    }
    return nullptr;
}

zol::Settings MainWindow::settings() const {
    zol::Settings settings = m_settings;
    for (SettingsPage* page : pages()) {
        if (!page->isCreated())
            continue;
        if (!page->bindingError().isEmpty())
            throw zol::SettingsError(page->bindingError());
        page->binding().store(settings);
    }
    return settings;
}

QString MainWindow::addressText(int line) const {
    // Only the field holds the text once its page is made; until then the
    // window's settings do. Nothing else is stored for a single look.
    for (SettingsPage* page : pages()) {
        if (!page->isCreated())
            continue;
        if (const auto* field = qobject_cast<const TextField*>(page->binding().control(line)))
            return field->text();
    }
    return m_settings.value(line);
}

void MainWindow::pageCreated(SettingsPage* page) {
    const zol::SettingsBinding& binding = page->binding();
    if (m_opened)
        binding.load(m_settings);
    // Leaving a field checks the address its line names: an address
    // field its own, the free-text fields the Wi-Fi gateway.
    const std::vector<zol::FormatLine>& lines = zol::settingsFileFormat();
    for (int i = 0; i < int(lines.size()); ++i) {
        if (lines[size_t(i)].leaveCheck == zol::Line::Count)
            continue;
        auto* field = qobject_cast<TextField*>(binding.control(i));
        if (!field)
            continue;
        const int address = zol::lineIndex(lines[size_t(i)].leaveCheck);
        connect(field, &TextField::focusLost, this,
                [this, address] { checkAddressOnLeave(address); });
    }
}

void MainWindow::createNextPageWhenIdle() {
    for (SettingsPage* page : pages()) {
        if (!page->isCreated()) {
            page->ensureCreated();
            QTimer::singleShot(0, this, &MainWindow::createNextPageWhenIdle);
            return;
        }
    }
}

// A field's check runs when the field has lost the focus to another
// control of the window (a dialog or message opening, or the window losing
// its activation, starts none). It runs once the focus change has finished,
// so that its message is not shown from inside Qt's focus handling, and at
// the latest when a command of the top bar starts: a click on a button
// moves the focus on its press and runs the command on its release, and on
// a real desktop both may be handled before a zero-time timer. Either way
// the check runs first, and a refused address stops the command. While a
// message is open, and while a check puts the focus back, further focus
// changes start no check, so one leave shows one message.
void MainWindow::checkAddressOnLeave(int addressLine) {
    if (m_checking || m_refocusing)
        return;
    m_pendingChecks.append(addressLine);
    QTimer::singleShot(0, this, [this] {
        zol::runReported(m_dialogs, this, [this] { settleLeaveChecks(); });
    });
}

bool MainWindow::settleLeaveChecks() {
    while (!m_pendingChecks.isEmpty() && !m_checking) {
        const int addressLine = m_pendingChecks.takeFirst();
        if (zol::isGoodAddress(addressText(addressLine)))
            continue;
        // The user is sent back to the field; what was left after it is moot.
        m_pendingChecks.clear();
        showRefusal(zol::addressRefusal(addressLine), addressLine, true);
        return false;
    }
    return m_pendingChecks.isEmpty();
}

void MainWindow::showRefusal(const QString& message, int line, bool focus) {
    m_checking = true;
    m_dialogs.information(this, message);
    if (SettingsPage* page = pageHolding(line)) {
        // The page is made current first: a control on a hidden page cannot
        // take the focus. Moving the focus starts no check of its own.
        const bool wasRefocusing = m_refocusing;
        m_refocusing = true;
        // Nothing is left focused on the way, should the control not take it.
        if (page != m_ui->TabControl1->currentWidget())
            findChild<PageFocus*>()->leavePage();
        m_ui->TabControl1->setCurrentWidget(page);
        QWidget* control = page->binding().control(line);
        // A list that is hidden or disabled now cannot take the focus.
        if (focus && control && control->isVisible() && control->isEnabled())
            control->setFocus(Qt::OtherFocusReason);
        m_refocusing = wasRefocusing;
    }
    m_checking = false;
}

// A refused address is reported as leaving its field reports it; a list
// with no item chosen sends the user to it; two equal interface numbers to
// the Network page.
void MainWindow::reportSaveRefusal(const zol::SaveRefusal& refusal) {
    showRefusal(refusal.message, refusal.line, refusal.kind != zol::SaveRefusal::SameInterface);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The drag's source waits until the drop returns: the file is opened,
    // and any message shown, once it has.
    openWhenShown(path);
}

void MainWindow::openWhenShown(const QString& file) {
    // A relative name is taken from where the program was started.
    const QString path = QFileInfo(file).absoluteFilePath();
    QTimer::singleShot(0, this, [this, path] {
        zol::runReported(m_dialogs, this, [this, path] { openSettingsFile(path); });
    });
}

void MainWindow::openSettings() {
    if (!settleLeaveChecks())
        return;
    // The chosen file need not exist: a name that does not is reported
    // when it is read.
    const QString path =
        m_dialogs.getOpenFileName(this, settingsFileRequest(tr("Open ZOL Configurator file")));
    if (path.isEmpty())
        return;
    openSettingsFile(path);
}

void MainWindow::openSettingsFile(const QString& path) {
    // A file that cannot be read is left to the general error report.
    QString text;
    try {
        text = zol::readConfigText(path);
    } catch (const std::exception& error) {
        zol::reportUnhandled(m_dialogs, this, error);
        return;
    } catch (...) {
        m_dialogs.error(this, tr("Unknown error."));
        return;
    }
    // A file is taken whole or not at all: the settings model refuses it
    // before the first setting changes.
    const QString prefix = tr("Error opening file: ");
    try {
        const zol::ReadResult result = zol::readSettings(text, settings());
        if (!result.settings) {
            m_dialogs.information(this, result.refusal->message(zol::displayPath(path)));
            return;
        }
        m_settings = *result.settings;
        m_opened = true;
        for (SettingsPage* page : pages()) {
            if (page->isCreated())
                page->binding().load(m_settings);
        }
    } catch (const std::exception& error) {
        m_dialogs.information(this, prefix + errorText(error));
    } catch (...) {
        m_dialogs.information(this, prefix + tr("unknown error"));
    }
}

void MainWindow::saveSettings() {
    if (!settleLeaveChecks())
        return;
    zol::FileDialogRequest request = settingsFileRequest(tr("Save ZOL Configurator file"));
    request.confirmOverwrite = true;
    const QString path = m_dialogs.getSaveFileName(this, request);
    if (path.isEmpty())
        return;

    const QString prefix = tr("Error saving file: ");
    try {
        const zol::Settings current = settings();
        if (const std::optional<zol::SaveRefusal> refusal = zol::checkSave(current)) {
            reportSaveRefusal(*refusal);
            return;
        }
        // The file is replaced only once the whole text has been built.
        zol::writeConfigText(path, zol::writeSettings(current));
    } catch (const std::exception& error) {
        m_dialogs.error(this, prefix + errorText(error));
    } catch (...) {
        m_dialogs.error(this, prefix + tr("unknown error"));
    }
}

void MainWindow::showAbout() {
    if (!settleLeaveChecks())
        return;
    if (m_about)
        m_about->showModalOver(this);
}

void MainWindow::setVisible(bool visible) {
    if (visible && !m_shown) {
        m_shown = true;
        m_ui->TabControl1->setCurrentWidget(m_ui->TabItemDIO);
        if (QLayout* l = layout())
            l->activate();
        centreOnScreen();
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

// Places the window's outer frame in the middle of its screen's free area,
// made smaller where the area is and the minimum allows, and never with its
// title bar off the area.
void MainWindow::centreOnScreen() {
    const QScreen* s = screen();
    if (!s)
        return;
    const QMargins frame = zol::frameMargins(frameGeometry(), geometry());
    const QRect available = s->availableGeometry();
    const zol::WindowPlace place =
        zol::placeOnScreen(available, frame, size(), minimumSize(), available.center());
    if (place.size != size())
        resize(place.size);
    move(place.framePosition); // move() places the frame
}

// The smallest window is 650 x 560 including its frame and title bar, so the
// client's minimum is that less the frame, known once the window is shown.
void MainWindow::applyMinimumOuterSize() {
    static constexpr QSize minimumOuter(650, 560);
    QSize frame(0, 0);
    if (isVisible())
        frame = frameGeometry().size() - geometry().size();
    const QSize minimum = minimumOuter - frame;
    if (minimumSize() != minimum)
        setMinimumSize(minimum);
}

// The first frame shows only the first page and no window icon, so the rest
// is made at the first idle moments after it: the icon (a 256-pixel picture
// to decode) and then one page at a time, long before a person can reach
// them.
void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    QTimer::singleShot(0, this, [this] {
        setWindowIcon(QIcon(u":/zol/icon.png"_s));
        createNextPageWhenIdle();
    });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyMinimumOuterSize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    applyMinimumOuterSize();
}
