#pragma once

#include <QHash>
#include <QWidget>

#include <vector>

#include "DspLayout.h"

// The DSP panel: the block diagram of the device's audio chain on a canvas
// of 1956 x 1025 px, with an editing control at every adjustable point.
// The widget is the canvas itself: its host puts it into a scroll area.
// Controls, frame instances, captions and wires come from the tables in
// DspLayout and DspWires; the captions and the wires are painted, beneath
// the controls.
//
// Every control that edits a settings line carries that line in the
// layout; the settings binding takes them through lineControls() and gives
// each its number rule, start value and accessible name from the settings
// table. Tests and the accessibility tree find controls by component name
// through component(): the panel answers for its own controls (those
// inside the ducker and the compressor panels too) and for its frame
// instances, and each frame instance answers for its inner controls.
class DspPanel final : public QWidget {
    Q_OBJECT

public:
    explicit DspPanel(QWidget* parent = nullptr);
    ~DspPanel() override;

    // The control, panel or frame instance with this component name, or
    // nullptr when the panel has none (the inner controls of a frame are
    // found through the frame).
    QWidget* component(const QString& name) const;

    // A control and the settings line it edits.
    struct LineControl {
        zol::dsp::LineRef line;
        QWidget* control;
    };
    // Every control of the panel and of its frames that edits a settings
    // line, in the layout's order.
    const std::vector<LineControl>& lineControls() const { return m_lineControls; }
    // The control that edits the line named id with those indices, or
    // nullptr for none here.
    QWidget* control(zol::Line id, int familyIndex = 0, int subFamilyIndex = 0) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();

    QHash<QString, QWidget*> m_components;
    std::vector<LineControl> m_lineControls;
    std::vector<const zol::dsp::CaptionPlacement*> m_captions;
};
