#pragma once

#include <QRect>
#include <QString>

#include <vector>

// The DSP canvas as data: every control, panel, frame instance, caption and
// heading with its place. The panel (DspPanel) builds its widgets from
// this table and paints the captions from it; nothing of the layout is
// written as code elsewhere.
namespace zol::dsp {

// Settings of one spin box: whole or two-decimal values, range, step and
// the value it starts with.
struct SpinSettings {
    bool integer = false;
    double minimum = 0;
    double maximum = 100;
    double step = 1;
    double initial = 0;
};

enum class ControlKind {
    Panel,       // framed group panel holding other controls
    SpinBox,     // ValueSpinBox with SpinSettings
    CheckBox,    // mute box, drawn at 1.5 times
    RatioList,   // compressor ratio list "1:1 (Bypass)", "2:1", "4:1"
    MixFrame,    // Mix1In4OutFrame; spin.maximum is the send maximum
    EqFrame,     // ParamEq3BandFrame, every bypass box checked
    FilterFrame, // LowPassHighPassFrame, both bypass boxes checked
};

struct ControlPlacement {
    ControlKind kind;
    QString name;   // component name, also the objectName
    QRect geometry; // relative to the parent; a check box takes its own size
    QString parent; // name of the holding panel; empty for the canvas
    // What the control edits, in words ("Player 3 gain (dB)"). For a frame
    // instance it names the block ("Output 2 EQ") and the panel derives the
    // accessible names of the frame's inner controls from it.
    QString description;
    SpinSettings spin; // SpinBox: its settings; MixFrame: the sends' range
};

// A caption or heading: 17 px high, centred in its box, or aligned left.
struct CaptionPlacement {
    QRect box; // relative to the parent
    QString text;
    QString parent; // name of the holding panel; empty for the canvas
    bool alignLeft = false;
};

struct Layout {
    QSize canvasSize;
    std::vector<ControlPlacement> controls; // parents come before their contents
    std::vector<CaptionPlacement> captions;
};

// The one layout of the DSP canvas, built on first use.
const Layout& dspLayout();

// Spin box ranges used on the canvas.
inline constexpr SpinSettings kGain{false, -100, 24, 0.5, 0};
inline constexpr SpinSettings kSend{false, -100, 6, 0.5, 0};
inline constexpr SpinSettings kWideSend{false, -100, 24, 0.5, 0};
inline constexpr SpinSettings kCompThreshold{false, -89, -1, 1, -40};
inline constexpr SpinSettings kDuckThreshold{false, -80, 0, 1, -20};
inline constexpr SpinSettings kDuckValue{false, -80, 0, 1, -80};
inline constexpr SpinSettings kDuckHold{true, 0, 2000, 1, 0};

// Size of a spin box and of a ratio list on the canvas.
inline constexpr QSize kSpinBoxSize{70, 22};
inline constexpr QSize kRatioListSize{100, 22};
inline constexpr int kCaptionHeight = 17;

} // namespace zol::dsp
