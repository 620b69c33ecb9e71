#include "DSPConfig.h"

#include "DSPLayout.h"
#include "DSPWires.h"
#include "ScaledCheckBox.h"
#include "SpinBox.h"

#include <QComboBox>
#include <QFrame>
#include <QPainter>

#include <algorithm>

using namespace zol::dsp;

namespace {

using CaptionList = std::vector<const CaptionSpec*>;

CaptionList captionsOf(const QString& parent) {
    CaptionList list;
    for (const CaptionSpec& caption : dspLayout().captions)
        if (caption.parent == parent)
            list.push_back(&caption);
    return list;
}

// The font scaled down so that text of the given width fits a box of
// fitWidth.
QFont shrunkFont(QFont font, int textWidth, int fitWidth) {
    const double scale = double(fitWidth) / textWidth;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(std::max(1, int(font.pixelSize() * scale)));
    return font;
}

// Room kept free at each side of a caption, so that neighbouring captions
// never touch.
constexpr int kCaptionPadding = 2;

// Captions are painted rather than made into labels: the canvas carries
// about seventy of them, and a widget each would only cost start-up time.
// A caption wider than its box is drawn in a smaller font rather than cut.
void paintCaptions(QPainter& painter, const CaptionList& captions) {
    const QFont font = painter.font();
    const QFontMetrics metrics(font);
    for (const CaptionSpec* caption : captions) {
        const Qt::Alignment align = caption->alignLeft ? Qt::AlignLeft : Qt::AlignHCenter;
        const int width = metrics.horizontalAdvance(caption->text);
        const int room = caption->box.width() - 2 * kCaptionPadding;
        painter.setFont(width > room ? shrunkFont(font, width, room) : font);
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
        setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        paintCaptions(painter, m_captions);
    }

private:
    CaptionList m_captions;
};

ValueSpinBox* createSpinBox(const SpinSettings& settings, QWidget* parent) {
    auto* box = new ValueSpinBox(parent);
    box->setIntegerValues(settings.integer);
    box->setRange(settings.minimum, settings.maximum);
    box->setSingleStep(settings.step);
    if (settings.initial != 0)
        box->setValue(settings.initial);
    return box;
}

ScaledCheckBox* createCheckBox(QWidget* parent) {
    auto* box = new ScaledCheckBox(parent);
    box->resize(ScaledCheckBox::ScaledSize, ScaledCheckBox::ScaledSize);
    return box;
}

QComboBox* createRatioList(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->addItems({QStringLiteral("1:1 (Bypass)"), QStringLiteral("2:1"), QStringLiteral("4:1")});
    list->setCurrentIndex(0);
    return list;
}

QWidget* createFrame(const ControlSpec& spec, QWidget* parent) {
    (void)spec;
    return new QWidget(parent);
}

} // namespace

TFormDSPConfig::TFormDSPConfig(QWidget* parent) : QWidget(parent), m_captions(captionsOf({})) {
    setObjectName(QStringLiteral("FormDSPConfig"));
    setAutoFillBackground(true);
    setFixedSize(dspLayout().canvasSize);
    createControls();
}

TFormDSPConfig::~TFormDSPConfig() = default;

void TFormDSPConfig::createControls() {
    for (const ControlSpec& spec : dspLayout().controls) {
        QWidget* parent = spec.parent.isEmpty() ? this : m_components.value(spec.parent);
        Q_ASSERT(parent);
        QWidget* widget = nullptr;
        switch (spec.kind) {
        case ControlKind::Panel:
            widget = new CaptionPanel(spec.name, parent);
            break;
        case ControlKind::SpinBox:
            widget = createSpinBox(spec.spin, parent);
            break;
        case ControlKind::CheckBox:
            widget = createCheckBox(parent);
            break;
        case ControlKind::RatioList:
            widget = createRatioList(parent);
            break;
        case ControlKind::MixFrame:
        case ControlKind::EqFrame:
        case ControlKind::FilterFrame:
            widget = createFrame(spec, parent);
            break;
        }
        widget->setObjectName(spec.name);
        if (spec.geometry.size().isEmpty())
            widget->move(spec.geometry.topLeft());
        else
            widget->setGeometry(spec.geometry);
        if (spec.kind != ControlKind::Panel)
            widget->setAccessibleName(spec.description);
        m_components.insert(spec.name, widget);
    }
}

QWidget* TFormDSPConfig::FindComponent(const QString& name) const {
    return m_components.value(name);
}

QSize TFormDSPConfig::sizeHint() const {
    return dspLayout().canvasSize;
}

void TFormDSPConfig::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintWiring(painter, dspWiring());
    paintCaptions(painter, m_captions);
}
