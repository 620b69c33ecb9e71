#pragma once

#include <QHash>
#include <QWidget>

#include <vector>

#include "DspLayout.h"

#include <map>
#include <utility>

class LowPassHighPassFrame;
class Mix1In4OutFrame;
class ParamEq3BandFrame;
class RatioList;
class ScaledCheckBox;
class ValueSpinBox;

// The DSP panel: the block diagram of the device's audio chain on a canvas
// of 1956 x 1025 px, with an editing control at every adjustable point.
// The widget is the canvas itself: its host puts it into a scroll area.
// Controls, frame instances, captions and wires come from the tables in
// DspLayout and DspWires; the captions and the wires are painted, beneath
// the controls.
//
// The settings binding takes the controls through the typed accessors below
// (n counts from 1: the player, line input, mix-bus 2 input or output), and
// a frame's inner controls through the frame's own. Tests and the
// accessibility tree find them by component name through component(): the
// panel answers for its own controls (those inside the ducker and the
// compressor panels too) and for its frame instances, and each frame
// instance answers for its inner controls.
class DspPanel final : public QWidget {
    Q_OBJECT

public:
    explicit DspPanel(QWidget* parent = nullptr);
    ~DspPanel() override;

    // The control, panel or frame instance with this component name, or
    // nullptr when the panel has none (the inner controls of a frame are
    // found through the frame).
    QWidget* component(const QString& name) const;

    ValueSpinBox* playerGain(int n) const;
    ScaledCheckBox* playerMute(int n) const;
    Mix1In4OutFrame* bus1(int n) const;
    ValueSpinBox* duckThreshold() const;
    ValueSpinBox* duckValue() const;
    ValueSpinBox* duckHold() const;
    ValueSpinBox* lineInGain(int n) const;
    ParamEq3BandFrame* lineInEq(int n) const;
    ValueSpinBox* compThreshold(int n) const;
    RatioList* compRatio(int n) const;
    ScaledCheckBox* lineInMute(int n) const;
    ScaledCheckBox* duckerMute(int n) const;
    Mix1In4OutFrame* bus2(int n) const;
    LowPassHighPassFrame* outFilters(int n) const;
    ParamEq3BandFrame* outEq(int n) const;
    ValueSpinBox* outGain(int n) const;
    ScaledCheckBox* outMute(int n) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    template <class T> T* byRole(zol::dsp::Role role, int index) const;

    QHash<QString, QWidget*> m_components;
    std::map<std::pair<zol::dsp::Role, int>, QWidget*> m_roles;
    std::vector<const zol::dsp::CaptionPlacement*> m_captions;
};
