#include "SettingsPage.h"

#include "DspPanel.h"
#include "FileFormat.h"
#include "FittedFont.h"
#include "SettingsBinding.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>

SettingsPage::SettingsPage(QWidget* parent)
    : QWidget(parent), m_binding(std::make_unique<zol::SettingsBinding>()) {}

SettingsPage::~SettingsPage() = default;

void SettingsPage::ensureCreated() {
    if (m_created)
        return;
    m_created = true;
    // The page's form sets a size of its own; the page control decides it.
    const QRect place = geometry();
    try {
        createControls(*m_binding);
    } catch (const zol::SettingsError& error) {
        m_bindingError = error.message();
    }
    setGeometry(place);
    showCaptions();
    fitCaptions();
    // Controls made inside a page that is already showing are not shown by
    // Qt itself.
    if (isVisible()) {
        const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            if (!child->isWindow() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
        }
    }
    Q_EMIT created();
}

const zol::SettingsBinding& SettingsPage::binding() {
    ensureCreated();
    return *m_binding;
}

void SettingsPage::showEvent(QShowEvent* event) {
    ensureCreated();
    QWidget::showEvent(event);
}

namespace {

// The DSP panel shows its captions itself: it paints them, and puts them
// into its frames' labels.
bool onDspPanel(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const DspPanel*>(widget))
            return true;
    }
    return false;
}

} // namespace

// A setting's caption says the settings table's words for its line, which
// the form does not repeat: a label that names the line's control as its
// buddy, followed by a colon, and a check box off the DSP panel, which
// carries its caption itself. A line that repeats another shows the other's
// control and adds no caption.
void SettingsPage::showCaptions() {
    const auto& lines = zol::settingsFileFormat();
    QHash<const QWidget*, int> lineOfControl;
    for (int line = 0; line < int(lines.size()); ++line) {
        const QWidget* control = m_binding->control(line);
        if (control && lines[size_t(line)].repeatsLine < 0)
            lineOfControl.insert(control, line);
    }
    const auto labels = findChildren<QLabel*>();
    for (QLabel* label : labels) {
        const auto it = lineOfControl.constFind(label->buddy());
        if (it == lineOfControl.cend())
            continue;
        label->setText(tr("%1:").arg(zol::caption(it.value())));
    }
    const auto boxes = findChildren<QCheckBox*>();
    for (QCheckBox* box : boxes) {
        const auto it = lineOfControl.constFind(box);
        if (it != lineOfControl.cend() && !onDspPanel(box))
            box->setText(zol::caption(it.value()));
    }
}

// A caption stands in the room its form gives it, left of its field or
// above it. Where the user-interface font is too wide for that room, the
// caption is set in a smaller size rather than cut.
void SettingsPage::fitCaptions() {
    const auto labels = findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (!label->buddy() || label->wordWrap())
            continue;
        const QFont font = fittedFont(label->font(), label->text(), label->width());
        if (font != label->font())
            label->setFont(font);
    }
}
