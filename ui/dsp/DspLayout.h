#pragma once

#include "FileFormat.h"

#include <QRect>
#include <QString>

#include <vector>

// The DSP canvas as data: every control, panel, frame instance, caption and
// heading with its place, and for every control the settings line it edits.
// The panel (DspPanel) builds its widgets from this table and paints the
// captions from it, and the settings binding binds the lines from it. The
// inside of the three frame kinds is laid out in their forms.
namespace zol::dsp {

enum class ControlKind {
    Panel,       // framed group panel holding other controls
    SpinBox,     // ValueSpinBox
    CheckBox,    // mute box, drawn at 1.5 times
    RatioList,   // compressor ratio list "1:1 (Bypass)", "2:1", "4:1"
    MixFrame,    // Mix1In4OutFrame
    EqFrame,     // ParamEq3BandFrame
    FilterFrame, // LowPassHighPassFrame
};

// A settings line as a control of the canvas edits it: the line's name
// and its indices in its family (the player, line input, mix-bus input or
// output) and sub-family (the equaliser band or mix-bus output), as the
// line's own familyIndex and subFamilyIndex. id is Line::None for none.
struct LineRef {
    zol::Line id = zol::Line::None;
    int familyIndex = 0;
    int subFamilyIndex = 0;
    bool isLine() const { return id != zol::Line::None; }
};

// A control inside a frame instance: its component name in the frame and
// the line it edits.
struct InnerPlacement {
    QString name;
    LineRef line;
};

struct ControlPlacement {
    ControlKind kind;
    QString name;   // component name, also the objectName
    QRect geometry; // relative to the parent; a check box takes its own size
    QString parent; // name of the holding panel; empty for the canvas
    // The line the control edits; none for a panel or a frame instance. The
    // control's number rule, start value and accessible name come from it.
    LineRef line;
    // A frame instance: each inner control with the line it edits.
    std::vector<InnerPlacement> inner;
    // A panel or frame instance: the group's name for screen readers
    // ("Output 2 EQ").
    QString groupName;
};

// A caption or heading: 17 px high, centred in its box, or aligned left.
struct CaptionPlacement {
    QRect box; // relative to the parent
    QString text;
    QString parent; // name of the holding panel; empty for the canvas
    bool alignLeft = false;
    // A setting's caption: the lines it stands for, whose words it shows
    // (n 0 for every line of the family, as a mix bus's heading does);
    // none for a heading of a strip or a frame.
    LineRef line;
};

struct Layout {
    QSize canvasSize;
    std::vector<ControlPlacement> controls; // parents come before their contents
    std::vector<CaptionPlacement> captions;
};

// The one layout of the DSP canvas, built on first use.
const Layout& dspLayout();

// Size of a spin box and of a ratio list on the canvas.
inline constexpr QSize kSpinBoxSize{70, 22};
inline constexpr QSize kRatioListSize{100, 22};
inline constexpr int kCaptionHeight = 17;

} // namespace zol::dsp
