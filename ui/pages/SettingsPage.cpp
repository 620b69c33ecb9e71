#include "SettingsPage.h"

#include "FittedFont.h"
#include "SettingsBinding.h"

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
