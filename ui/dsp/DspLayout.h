#pragma once

#include <QRect>
#include <QString>

#include <vector>

// The DSP canvas as data: every control, panel, frame instance, caption and
// heading with its place. The panel (DspPanel) builds its widgets from
// this table and paints the captions from it; nothing of the layout is
// written as code elsewhere.
namespace zol::dsp {

// What a control of the canvas is for, with an index (the player, line
// input, mix-bus input or output) where the canvas has several. The panel
// hands its controls out by it; their number rules and start values come
// from the settings lines they are bound to.
enum class Role {
    None, // a panel that only groups others
    PlayerGain,
    PlayerMute,
    Bus1,
    DuckThreshold,
    DuckValue,
    DuckHold,
    LineInGain,
    LineInEq,
    CompThreshold,
    CompRatio,
    LineInMute,
    DuckerMute,
    Bus2,
    OutFilters,
    OutEq,
    OutGain,
    OutMute,
};

enum class ControlKind {
    Panel,       // framed group panel holding other controls
    SpinBox,     // ValueSpinBox
    CheckBox,    // mute box, drawn at 1.5 times
    RatioList,   // compressor ratio list "1:1 (Bypass)", "2:1", "4:1"
    MixFrame,    // Mix1In4OutFrame
    EqFrame,     // ParamEq3BandFrame
    FilterFrame, // LowPassHighPassFrame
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
    Role role = Role::None;
    int index = 0; // of the player, line input, mix-bus input or output; 0 for one of a kind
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

// Size of a spin box and of a ratio list on the canvas.
inline constexpr QSize kSpinBoxSize{70, 22};
inline constexpr QSize kRatioListSize{100, 22};
inline constexpr int kCaptionHeight = 17;

} // namespace zol::dsp
