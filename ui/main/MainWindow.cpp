#include "MainWindow.h"

#include "AboutDialog.h"
#include "AccessibleInterfaces.h"
#include "ActivateAfterPopups.h"
#include "AddressCheck.h"
#include "ConfigText.h"
#include "Dialogs.h"
#include "DigitalIoPage.h"
#include "DspPage.h"
#include "DspPanel.h"
#include "HistoryCommands.h"
#include "LeaveChecks.h"
#include "ModifiedState.h"
#include "PageFocus.h"
#include "PlaceWhenFramed.h"
#include "Resources.h"
#include "SettingsBinding.h"
#include "SettingsDocument.h"
#include "TextField.h"
#include "WheelFilter.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScreen>
#include <QSessionManager>
#include <QTabBar>
#include <QTimer>
#include <QUndoStack>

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

} // namespace

MainWindow::MainWindow(zol::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_ui(std::make_unique<Ui::MainWindow>()),
      m_document(std::make_unique<zol::SettingsDocument>()) {
    // The window's pages and tabs read as such from the start.
    installAccessibleInterfaces();
    m_ui->setupUi(this);
    m_caption = windowTitle();
    zol::initResources();
    m_modified = new ModifiedState(this, [this] { return m_document->isModified(); });
    m_leaveChecks = new LeaveChecks(
        [this](int line) { return zol::isGoodAddress(m_document->value(line)); },
        [this](int line) {
            zol::runReported(m_dialogs, this,
                             [&] { showRefusal(zol::addressRefusal(line), line, true); });
        },
        this);

    // The pages are chosen with the mouse (or Ctrl+Tab); the tab bar itself
    // is not a stop of the Tab key. A page switch leaves the focus in no
    // value control that nobody chose.
    QTabWidget* tabs = m_ui->TabControl1;
    tabs->tabBar()->setExpanding(false);
    auto* pageFocus = PageFocus::install(this, tabs);
    // A screen reader tells the page shown with the window, as it opens.
    const auto describePage = [this, tabs] {
        setAccessibleDescription(tr("%1 page").arg(tabs->tabText(tabs->currentIndex())));
    };
    describePage();
    connect(tabs, &QTabWidget::currentChanged, this, describePage);
    connect(tabs, &QTabWidget::currentChanged, this, [this, pageFocus] {
        // Qt hands the focus to the new page when it was on the old one;
        // the control it lands on was not left by the user, so no check.
        if (m_leaveChecks->isMovingFocus())
            return;
        const auto moving = m_leaveChecks->movingFocus();
        pageFocus->leavePage();
    });
    setAcceptDrops(true);
    WheelFilter::install(this);
    activateAfterPopups(this);

    connect(m_ui->ButtonOpenConfig, &QPushButton::clicked, this,
            [this] { zol::runReported(m_dialogs, this, [this] { openSettings(); }); });
    connect(m_ui->ButtonSaveConfig, &QPushButton::clicked, this,
            [this] { zol::runReported(m_dialogs, this, [this] { saveSettings(); }); });
    connect(m_ui->btnAbout, &QPushButton::clicked, this,
            [this] { zol::runReported(m_dialogs, this, [this] { showAbout(); }); });
    // Open and Save have the platform's keys, anywhere in the window.
    for (const auto& [keys, button] : {std::pair{QKeySequence::Open, m_ui->ButtonOpenConfig},
                                       std::pair{QKeySequence::Save, m_ui->ButtonSaveConfig}}) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, button, &QAbstractButton::click);
        addAction(action);
    }
    m_history = new HistoryCommands(this, *m_document, m_dialogs, m_ui->ButtonUndo,
                                    m_ui->ButtonRedo, [this] { return m_leaveChecks->settle(); });
    // The control whose setting a step changed shows it, with the focus.
    m_document->setStepShown([this](int line) { showLine(line, true); });
    connect(&m_document->history(), &QUndoStack::indexChanged, m_modified,
            &ModifiedState::settingsMayHaveChanged);

    for (SettingsPage* page : pages())
        connect(page, &SettingsPage::created, this, [this, page] { pageCreated(page); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitSession);
    // The first page is the one the window opens on; the others are made
    // when first shown or needed, or once the first frame is painted.
    m_ui->TabItemDIO->ensureCreated();
}

MainWindow::~MainWindow() {
    // The pages, deleted after the document, move the focus and commit
    // their edits on their way.
    delete m_history;
}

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

void MainWindow::pageCreated(SettingsPage* page) {
    const zol::SettingsBinding& binding = page->binding();
    m_document->attach(binding, page->bindingError());
    // Watched for as long as the history wiring lives: the controls, deleted
    // after the document, still send their last signals.
    binding.watchChanges(
        m_history,
        [this](int line) {
            m_document->noteChange(line);
            m_modified->settingsMayHaveChanged();
        },
        [this] { m_modified->settingsMayHaveChanged(); });
    // Leaving a field checks the address its line names: an address
    // field its own, the free-text fields the Wi-Fi gateway.
    const std::vector<zol::FormatLine>& lines = zol::settingsFileFormat();
    for (int i = 0; i < int(lines.size()); ++i) {
        if (lines[size_t(i)].leaveCheck == zol::Line::None)
            continue;
        auto* field = qobject_cast<TextField*>(binding.control(i));
        if (!field)
            continue;
        const int address = zol::lineIndex(lines[size_t(i)].leaveCheck);
        connect(field, &TextField::focusLost, m_leaveChecks,
                [this, address] { m_leaveChecks->fieldLeft(address); });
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

void MainWindow::showRefusal(const QString& message, int line, bool focus) {
    const auto open = m_leaveChecks->messageOpen();
    m_dialogs.information(this, message);
    showLine(line, focus);
}

void MainWindow::showLine(int line, bool focus) {
    SettingsPage* page = pageHolding(line);
    if (!page)
        return;
    // The page is made current first: a control on a hidden page cannot
    // take the focus. Moving the focus starts no check of its own.
    const auto moving = m_leaveChecks->movingFocus();
    // Nothing is left focused on the way, should the control not take it.
    if (page != m_ui->TabControl1->currentWidget())
        findChild<PageFocus*>()->leavePage();
    m_ui->TabControl1->setCurrentWidget(page);
    QWidget* control = page->binding().control(line);
    // A list that is hidden or disabled now cannot take the focus.
    if (focus && control && control->isVisible() && control->isEnabled())
        page->binding().focus(line);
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
        zol::runReported(m_dialogs, this, [this, path] {
            if (m_leaveChecks->settle() && settleUnsavedChanges(openQuestion()))
                openSettingsFile(path);
        });
    });
}

QString MainWindow::openQuestion() {
    return tr("The settings have changes that are not saved. Save them before opening another "
              "file?");
}

zol::FileDialogRequest MainWindow::fileRequest(const QString& title) const {
    zol::FileDialogRequest request;
    request.title = title;
    request.filter = tr("ZOL4 Config Files (*.cfg)");
    request.defaultSuffix = u"cfg"_s;
    // The name field starts empty: no file is the current one. The folder
    // is that of a file the window took or wrote, never of one it refused.
    if (!m_document->fileName().isEmpty())
        request.directory = QFileInfo(m_document->fileName()).absolutePath();
    return request;
}

void MainWindow::showFileInTitle() {
    const QString file = m_document->fileName();
    setWindowFilePath(file);
    if (file.isEmpty()) {
        setWindowTitle(m_caption);
        return;
    }
    //: The title bar: the file's name, its modified mark, the caption.
    setWindowTitle(
        tr("%1[*] - %2").arg(QFileInfo(file).fileName(), QString(m_caption).remove(u"[*]"_s)));
}

void MainWindow::openSettings() {
    if (!m_leaveChecks->settle() || !settleUnsavedChanges(openQuestion()))
        return;
    // The chosen file need not exist: a name that does not is reported
    // when it is read.
    const QString path = m_dialogs.getOpenFileName(this, fileRequest(tr("Open ZOL Configurator file")));
    if (path.isEmpty())
        return;
    openSettingsFile(path);
}

void MainWindow::openSettingsFile(const QString& path) {
    const std::optional<zol::SettingsDocument::Message> message = m_document->open(path);
    showFileInTitle();
    m_modified->updateMark();
    if (message)
        showMessage(*message);
}

bool MainWindow::saveSettings() {
    if (!m_leaveChecks->settle())
        return false;
    zol::FileDialogRequest request = fileRequest(tr("Save ZOL Configurator file"));
    request.confirmOverwrite = true;
    // Another program (another window, say) wrote the file since this
    // window read or wrote it: replacing it would drop that unasked.
    request.mayReplace = [this](QWidget* dialog, const QString& path) {
        if (!m_document->fileChangedOnDisk(path))
            return true;
        return m_dialogs.askYesNo(dialog ? dialog : this,
                                  tr("%1 was changed by another program since this window opened "
                                     "it. Replace it?")
                                      .arg(zol::displayPath(path)));
    };
    const QString path = m_dialogs.getSaveFileName(this, request);
    if (path.isEmpty())
        return false;
    const zol::SettingsDocument::SaveOutcome outcome = m_document->save(path);
    showFileInTitle();
    m_modified->updateMark();
    if (const auto* refusal = std::get_if<zol::SaveRefusal>(&outcome))
        reportSaveRefusal(*refusal);
    else if (const auto* message = std::get_if<zol::SettingsDocument::Message>(&outcome))
        showMessage(*message);
    return std::holds_alternative<std::monostate>(outcome);
}

void MainWindow::showMessage(const zol::SettingsDocument::Message& message) {
    if (message.kind == zol::SettingsDocument::Message::Error)
        m_dialogs.error(this, message.text);
    else if (!message.details.isEmpty())
        m_dialogs.informationWithDetails(this, message.text, message.details);
    else
        m_dialogs.information(this, message.text);
}

bool MainWindow::settleUnsavedChanges(const QString& question) {
    if (!m_modified->hasChangesToAsk())
        return true;
    const zol::UnsavedChangesAnswer answer = [&] {
        const auto open = m_leaveChecks->messageOpen();
        return m_dialogs.askToSaveChanges(this, question);
    }();
    switch (answer) {
    case zol::UnsavedChangesAnswer::Save:
        // Save asks for a file name as ever; a cancelled dialog or a
        // refusal keeps the changes and stops the command.
        return saveSettings();
    case zol::UnsavedChangesAnswer::Discard:
        return true;
    case zol::UnsavedChangesAnswer::Cancel:
        break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A field's check still pending runs only if the user chooses Save.
    if (settleUnsavedChanges(
            tr("The settings have changes that are not saved. Save them before closing?")))
        event->accept();
    else
        event->ignore();
}

void MainWindow::commitSession(QSessionManager& manager) {
    if (!m_modified->hasChangesToAsk())
        return;
    if (!manager.allowsInteraction()) {
        // Without a word to the user, the changes would be lost.
        manager.cancel();
        return;
    }
    const bool settled =
        settleUnsavedChanges(tr("The settings have changes that are not saved. Save them "
                                "before the session ends?"));
    manager.release();
    if (!settled)
        manager.cancel();
    else
        m_modified->settleForSessionEnd(); // the window then closes without asking again
}

void MainWindow::showAbout() {
    if (!m_leaveChecks->settle())
        return;
    if (m_about)
        m_about->showModalOver(this);
}

void MainWindow::setVisible(bool visible) {
    // The window is placed once, as it is shown the first time.
    const bool first = visible && !m_shown;
    if (first) {
        m_shown = true;
        m_ui->TabControl1->setCurrentWidget(m_ui->TabItemDIO);
        if (QLayout* l = layout())
            l->activate();
        centreOnScreen();
        // No control has the focus when the window opens; the first Tab
        // goes to the first control of the focus order.
        setFocus(Qt::OtherFocusReason);
    }
    QWidget::setVisible(visible);
    if (visible)
        applyMinimumOuterSize();
    // Once the window manager has framed it, the outer window is placed
    // exactly: its title bar on the screen.
    if (first) {
        placeWhenFramed(this, [this] {
            applyMinimumOuterSize();
            centreOnScreen();
        });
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
