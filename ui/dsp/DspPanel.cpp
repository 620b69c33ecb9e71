/*
 * Builds the DSP canvas from the layout table and paints what is not a widget. The constructor
 * fixes the canvas size and creates a widget for each control entry, filing it under its component
 * name and, where it edits a settings line, in a second list that also takes the frames' inner
 * controls. Lookups by name or by line read those two collections. Painting is split: the canvas
 * draws the wires and its own captions, a group panel the captions that name it as parent.
 */
#include "DspPanel.h"

#include "DspLayout.h"
#include "DspWires.h"
#include "FittedFont.h"
#include "LowPassHighPassFrame.h"
#include "Mix1In4OutFrame.h"
#include "ParamEq3BandFrame.h"
#include "RatioList.h"
#include "ScaledCheckBox.h"
#include "ValueSpinBox.h"

#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

using namespace zol::dsp;

namespace {

using CaptionList = std::vector<const CaptionPlacement*>;

// The pointers refer into the table that dspLayout() returns by reference, so they hold only while
// its caption vector stays unchanged. An empty name selects the captions placed on the canvas
// itself.
CaptionList captionsOf(const QString& parent) {
    CaptionList list;
    for (const CaptionPlacement& caption : dspLayout().captions)
        if (caption.parent == parent)
            list.push_back(&caption);
    return list;
}

// Room kept free at each side of a caption, so that neighbouring captions
// never touch.
constexpr int kCaptionPadding = 2;

// Captions are painted rather than made into labels: the canvas carries
// about seventy of them, and a widget each would only cost start-up time.
// A caption wider than its box is drawn in a smaller font rather than cut.
void paintCaptions(QPainter& painter, const CaptionList& captions, const QRect& exposed) {
    const QFont font = painter.font();
    for (const CaptionPlacement* caption : captions) {
        if (!caption->box.intersects(exposed))
            continue;
        const Qt::Alignment align = caption->alignLeft ? Qt::AlignLeft : Qt::AlignHCenter;
        // Each fit starts from the painter's original font, so one caption's shrinking does not
        // carry over to the next. A box 70 px wide leaves 70 - 2 * 2 = 66 px for the text.
        painter.setFont(
            fittedFont(font, caption->text, caption->box.width() - 2 * kCaptionPadding));
        painter.drawText(caption->box, int(align | Qt::AlignVCenter), caption->text);
    }
    painter.setFont(font);
}

// A framed group panel that paints its own captions. It is opaque, so the
// wires that end beneath it seem to enter its edges.
class CaptionPanel final : public QFrame {
public:
    CaptionPanel(const QString& name, QWidget* parent)
        : QFrame(parent), m_captions(captionsOf(name)) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        paintCaptions(painter, m_captions, event->rect());
    }

private:
    CaptionList m_captions;
};

ScaledCheckBox* createCheckBox(QWidget* parent) {
    auto* box = new ScaledCheckBox(parent);
    box->resize(ScaledCheckBox::ScaledSize, ScaledCheckBox::ScaledSize);
    return box;
}

// Places a frame instance of the item's kind.
DspFrame* createFrame(const ControlPlacement& item, QWidget* parent) {
    switch (item.kind) {
    case ControlKind::MixFrame:
        return new Mix1In4OutFrame(parent);
    case ControlKind::EqFrame:
        return new ParamEq3BandFrame(parent);
    // Serves FilterFrame: createControls() calls this for the three frame kinds only.
    default:
        return new LowPassHighPassFrame(parent);
    }
}

} // namespace

DspPanel::DspPanel(QWidget* parent) : QWidget(parent), m_captions(captionsOf({})) {
    setObjectName(QStringLiteral("FormDSPConfig"));
    setAutoFillBackground(true);
    setFixedSize(dspLayout().canvasSize);
    createControls();
}

DspPanel::~DspPanel() = default;

void DspPanel::createControls() {
    for (const ControlPlacement& item : dspLayout().controls) {
        // The lookup finds only widgets inserted by earlier passes, so a panel must precede its
        // contents in the table; an unknown name gives nullptr.
        QWidget* parent = item.parent.isEmpty() ? this : m_components.value(item.parent);
        Q_ASSERT(parent);
        QWidget* widget = nullptr;
        switch (item.kind) {
        case ControlKind::Panel:
            widget = new CaptionPanel(item.name, parent);
            break;
        case ControlKind::SpinBox:
            widget = new ValueSpinBox(parent);
            break;
        case ControlKind::CheckBox:
            widget = createCheckBox(parent);
            break;
        case ControlKind::RatioList:
            widget = new RatioList(parent);
            break;
        case ControlKind::MixFrame:
        case ControlKind::EqFrame:
        case ControlKind::FilterFrame:
            widget = createFrame(item, parent);
            break;
        }
        Q_ASSERT(widget);
        widget->setObjectName(item.name);
        // An entry whose width or height is zero gives only a position; setGeometry() would
        // collapse a check box that createCheckBox() has already sized.
        if (item.geometry.size().isEmpty())
            widget->move(item.geometry.topLeft());
        else
            widget->setGeometry(item.geometry);
        if (!item.groupName.isEmpty())
            widget->setAccessibleName(item.groupName);
        // Names must be unique across the layout, since insert() replaces an earlier widget of the
        // same name.
        m_components.insert(item.name, widget);
        if (item.line.isLine())
            m_lineControls.push_back({item.line, widget});
        if (const auto* frame = qobject_cast<DspFrame*>(widget)) {
            for (const InnerPlacement& inner : item.inner) {
                QWidget* control = frame->component(inner.name);
                Q_ASSERT(control);
                if (!control)
                    continue;
                m_lineControls.push_back({inner.line, control});
                // The label's text is replaced by the caption of the line its control edits, so
                // instances of one form can show different words.
                if (QLabel* caption = frame->captionOf(control))
                    caption->setText(zol::caption(zol::lineIndex(
                        inner.line.id, inner.line.familyIndex, inner.line.subFamilyIndex)));
            }
        }
    }
}

// Scans in layout order and returns the first control whose id and both indices match.
QWidget* DspPanel::control(zol::Line id, int familyIndex, int subFamilyIndex) const {
    for (const LineControl& item : m_lineControls) {
        if (item.line.id == id && item.line.familyIndex == familyIndex &&
            item.line.subFamilyIndex == subFamilyIndex)
            return item.control;
    }
    return nullptr;
}

QWidget* DspPanel::component(const QString& name) const {
    return m_components.value(name);
}

QSize DspPanel::sizeHint() const {
    return dspLayout().canvasSize;
}

void DspPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Wires go first so that captions lie on top of them. Qt paints child widgets after their
    // parent, so the opaque panels then cover the wire ends.
    paintWiring(painter, dspWiring());
    paintCaptions(painter, m_captions, event->rect());
}
