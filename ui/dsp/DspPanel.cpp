#include "DspPanel.h"

#include "DspLayout.h"
#include "DspWires.h"
#include "FittedFont.h"
#include "LowPassHighPassFrame.h"
#include "Mix1In4OutFrame.h"
#include "ParamEq3BandFrame.h"
#include "RatioList.h"
#include "ScaledCheckBox.h"
#include "ScreenReaderLabel.h"
#include "ValueSpinBox.h"

#include <QFrame>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

using namespace zol::dsp;
using namespace Qt::StringLiterals;

namespace {

using CaptionList = std::vector<const CaptionPlacement*>;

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

// An inner control of a frame: its name in the instance and its accessible
// name (the instance's description stands for %1).
struct InnerControl {
    QString name;
    QString what;
};

std::vector<InnerControl> innerControls(ControlKind kind) {
    std::vector<InnerControl> list;
    auto number = [](int n) { return QString::number(n); };
    // The description is put in last, so that a "%" in it stays as it is.
    auto what = [](const char* text, int n = -1) {
        const QString translated = DspPanel::tr(text);
        return n < 0 ? translated : translated.arg(u"%1"_s, QString::number(n));
    };
    switch (kind) {
    case ControlKind::MixFrame:
        for (int j = 1; j <= 4; ++j)
            list.push_back({u"SpinBoxMixOut"_s + number(j), what("%1 to output %2 (dB)", j)});
        break;
    case ControlKind::EqFrame:
        for (int b = 1; b <= 3; ++b) {
            list.push_back({u"CheckBoxBypassEQ"_s + number(b), what("%1 band %2 bypass", b)});
            list.push_back({u"SpinBoxBoostEQ"_s + number(b), what("%1 band %2 boost (dB)", b)});
            list.push_back({u"SpinBoxFreqEQ"_s + number(b), what("%1 band %2 frequency", b)});
            list.push_back({u"SpinBoxQFactorEQ"_s + number(b), what("%1 band %2 Q factor", b)});
        }
        break;
    case ControlKind::FilterFrame:
        list.push_back({u"CheckBoxBypassHighPass"_s, what("%1 high-pass bypass")});
        list.push_back({u"SpinBoxFreqHighPass"_s, what("%1 high-pass frequency")});
        list.push_back({u"SpinBoxQFactorHighPass"_s, what("%1 high-pass Q factor")});
        list.push_back({u"CheckBoxBypassLowPass"_s, what("%1 low-pass bypass")});
        list.push_back({u"SpinBoxFreqLowPass"_s, what("%1 low-pass frequency")});
        list.push_back({u"SpinBoxQFactorLowPass"_s, what("%1 low-pass Q factor")});
        break;
    default:
        break;
    }
    return list;
}

// Places a frame instance and gives its inner controls their accessible
// names.
DspFrame* createFrame(const ControlPlacement& item, QWidget* parent) {
    DspFrame* frame = nullptr;
    switch (item.kind) {
    case ControlKind::MixFrame:
        frame = new Mix1In4OutFrame(parent);
        break;
    case ControlKind::EqFrame:
        frame = new ParamEq3BandFrame(parent);
        break;
    default:
        frame = new LowPassHighPassFrame(parent);
        break;
    }
    for (const InnerControl& inner : innerControls(item.kind)) {
        QWidget* control = frame->component(inner.name);
        Q_ASSERT(control);
        if (!control)
            continue;
        control->setAccessibleName(inner.what.arg(item.description));
    }
    return frame;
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
        if (item.geometry.size().isEmpty())
            widget->move(item.geometry.topLeft());
        else
            widget->setGeometry(item.geometry);
        widget->setAccessibleName(item.description);
        if (item.kind == ControlKind::RatioList)
            addScreenReaderLabel(widget);
        m_components.insert(item.name, widget);
        if (item.role != Role::None)
            m_roles.emplace(std::pair{item.role, item.index}, widget);
    }
}

template <class T> T* DspPanel::byRole(Role role, int index) const {
    const auto found = m_roles.find({role, index});
    return found == m_roles.end() ? nullptr : qobject_cast<T*>(found->second);
}

ValueSpinBox* DspPanel::playerGain(int n) const {
    return byRole<ValueSpinBox>(Role::PlayerGain, n);
}
ScaledCheckBox* DspPanel::playerMute(int n) const {
    return byRole<ScaledCheckBox>(Role::PlayerMute, n);
}
Mix1In4OutFrame* DspPanel::bus1(int n) const {
    return byRole<Mix1In4OutFrame>(Role::Bus1, n);
}
ValueSpinBox* DspPanel::duckThreshold() const {
    return byRole<ValueSpinBox>(Role::DuckThreshold, 0);
}
ValueSpinBox* DspPanel::duckValue() const {
    return byRole<ValueSpinBox>(Role::DuckValue, 0);
}
ValueSpinBox* DspPanel::duckHold() const {
    return byRole<ValueSpinBox>(Role::DuckHold, 0);
}
ValueSpinBox* DspPanel::lineInGain(int n) const {
    return byRole<ValueSpinBox>(Role::LineInGain, n);
}
ParamEq3BandFrame* DspPanel::lineInEq(int n) const {
    return byRole<ParamEq3BandFrame>(Role::LineInEq, n);
}
ValueSpinBox* DspPanel::compThreshold(int n) const {
    return byRole<ValueSpinBox>(Role::CompThreshold, n);
}
RatioList* DspPanel::compRatio(int n) const {
    return byRole<RatioList>(Role::CompRatio, n);
}
ScaledCheckBox* DspPanel::lineInMute(int n) const {
    return byRole<ScaledCheckBox>(Role::LineInMute, n);
}
ScaledCheckBox* DspPanel::duckerMute(int n) const {
    return byRole<ScaledCheckBox>(Role::DuckerMute, n);
}
Mix1In4OutFrame* DspPanel::bus2(int n) const {
    return byRole<Mix1In4OutFrame>(Role::Bus2, n);
}
LowPassHighPassFrame* DspPanel::outFilters(int n) const {
    return byRole<LowPassHighPassFrame>(Role::OutFilters, n);
}
ParamEq3BandFrame* DspPanel::outEq(int n) const {
    return byRole<ParamEq3BandFrame>(Role::OutEq, n);
}
ValueSpinBox* DspPanel::outGain(int n) const {
    return byRole<ValueSpinBox>(Role::OutGain, n);
}
ScaledCheckBox* DspPanel::outMute(int n) const {
    return byRole<ScaledCheckBox>(Role::OutMute, n);
}

QWidget* DspPanel::component(const QString& name) const {
    return m_components.value(name);
}

QSize DspPanel::sizeHint() const {
    return dspLayout().canvasSize;
}

void DspPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintWiring(painter, dspWiring());
    paintCaptions(painter, m_captions, event->rect());
}
