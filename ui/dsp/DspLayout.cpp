/*
 * Describes the DSP panel as plain data: where each caption and control stands, what it is named,
 * which panel holds it and which settings line it belongs to. The first call of dspLayout() runs
 * buildLayout(), which hands one Builder through the add functions in turn; they read the position
 * tables and append to the builder's two lists. Later calls return the same constant object.
 * Positions are pixels on the canvas, or within a panel for an item that names one as its parent.
 */
#include "DspLayout.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace zol::dsp {

namespace {

// Player strips, one row per player: the tops of the player caption, of the
// "Gain (dB)" and "Mute" captions, of the gain field, of the mute box and of
// the row of mix bus 1.
struct PlayerRow {
    int captionY, labelY, gainY, muteY, mixRowY;
};
// The rows are not evenly spaced: the first three gain fields stand at 38, 97 and 158, steps of 59
// and 61. A position therefore has to come from this table, not from a pitch times n.
constexpr std::array<PlayerRow, 8> kPlayers{{
    {37, 13, 38, 34, 29},
    {99, 73, 97, 96, 90},
    {161, 133, 158, 156, 149},
    {221, 194, 218, 217, 210},
    {282, 255, 279, 278, 271},
    {340, 314, 338, 338, 332},
    {402, 375, 399, 397, 390},
    {462, 437, 461, 459, 453},
}};
constexpr int kPlayerCaptionX = 4, kPlayerGainCaptionX = 80, kPlayerGainX = 77;
constexpr int kPlayerMuteCaptionX = 153, kPlayerMuteX = 171, kMixBus1X = 222;

// Line input strips, one column per line input.
struct LineInColumn {
    // All these members have the same type, so two values swapped in the table below still compile
    // and show only as misplaced items.
    QPoint caption, gainCaption, gain, eqHeading, eq, dynHeading, comp, muteCaption, mute,
        duckerMuteCaption, duckerMute;
};
// The second line input is mostly the first moved down, but its ducker mute box stands beside the
// first one's, at the same height of 466 and at x 719 instead of 645. One offset could not give
// both.
constexpr std::array<LineInColumn, 2> kLineIns{{
    {{4, 614},
     {80, 591},
     {77, 613},
     {185, 500},
     {177, 517},
     {463, 541},
     {463, 563},
     {589, 591},
     {608, 613},
     {610, 469},
     {645, 466}},
    {{4, 885},
     {78, 864},
     {77, 885},
     {185, 762},
     {177, 779},
     {463, 815},
     {463, 835},
     {589, 865},
     {608, 885},
     {685, 469},
     {719, 466}},
}};

// Output strips, one column per output.
struct OutputColumn {
    // The outputs stand one below the other. The x values kept here differ slightly between
    // outputs; those that all four share are the constants below the table.
    int headingY, eqHeadingX, filterX, filterY, eqX, eqY, gainCaptionY, gainY, muteCaptionY, muteY,
        speakerY, lineOutY;
};
constexpr std::array<OutputColumn, 4> kOutputs{{
    {2, 1377, 1191, 15, 1367, 15, 93, 116, 93, 114, 91, 133},
    {258, 1378, 1191, 271, 1367, 271, 349, 373, 349, 370, 348, 390},
    {515, 1377, 1190, 527, 1366, 527, 601, 624, 601, 622, 600, 642},
    {774, 1382, 1191, 786, 1367, 786, 864, 886, 864, 885, 861, 903},
}};
constexpr int kHighPassHeadingX = 1197, kLowPassHeadingX = 1282;
constexpr int kOutGainCaptionX = 1673, kOutGainX = 1669, kOutMuteCaptionX = 1757;
constexpr int kOutMuteX = 1775, kConnectorX = 1846;

// Rows of mix bus 2.
constexpr int kMixBus2X = 809;
// These equal the mixRowY values of players 2 to 7, which keeps the rows of the two buses level.
// Moving a row in one table breaks that unless the other follows.
constexpr std::array<int, 6> kMixBus2RowY{90, 149, 210, 271, 332, 390};

// The width returns as the literal 318 in the captions above both mix buses, which are centred
// over the rows only while the numbers agree.
constexpr QSize kMixRowSize{318, 37};
constexpr QSize kLineInEqSize{266, 236};
constexpr QSize kOutEqSize{265, 236};
constexpr QSize kFilterSize{179, 232};
constexpr QSize kDuckerPanelSize{121, 195};
constexpr QSize kCompPanelSize{113, 121};

// Captions are shown to the user, so they are translatable; a number
// stands in them as %1.
QString tr(const char* text, int n = -1) {
    // The look-up comes before the number goes in, so one translation of "Player %1" serves all
    // eight players. A negative n means no number, and a %1 in the text would then stay as it is.
    const QString translated = QCoreApplication::translate("DspPanel", text);
    return n < 0 ? translated : translated.arg(n);
}

// indexed(u"SpinBoxGainPlayer", 3) gives "SpinBoxGainPlayer3". These are identifiers, so they must
// not pass through tr().
QString indexed(const char16_t* prefix, int n) {
    return QString::fromUtf16(prefix) + QString::number(n);
}

using zol::Line;

// The words of a family's caption, which its lines share.
QString captionOf(Line id) {
    const auto& lines = zol::settingsFileFormat();
    // The search stops at the family's first line, whose position in the table is what
    // zol::caption() takes. The id must occur in the table: otherwise the position would be one
    // past the last line.
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [id](const zol::FormatLine& line) { return line.id == id; });
    return zol::caption(int(first - lines.begin()));
}

// The four lines of an equaliser band.
struct EqLines {
    // Line inputs and outputs have equaliser frames with the same inner names; only these four
    // families tell eqFrame() which settings to bind.
    Line bypass, boost, frequency, qFactor;
};
constexpr EqLines kLineInEqLines{Line::LineInEqBypass, Line::LineInEqBoost, Line::LineInEqFrequency,
                                 Line::LineInEqQFactor};
constexpr EqLines kOutEqLines{Line::OutEqBypass, Line::OutEqBoost, Line::OutEqFrequency,
                              Line::OutEqQFactor};

// Appends in call order, and that order is kept in the lists. A panel has to be added before the
// controls that name it as their parent, as addDucker() and addLineInputs() do.
class Builder {
public:
    Layout layout;

    void caption(QPoint at, int width, const QString& text, const QString& parent = {}) {
        // An empty parent puts the caption on the canvas itself. The empty last member means that
        // it belongs to no settings line.
        layout.captions.push_back({QRect(at, QSize(width, kCaptionHeight)), text, parent, false, {}});
    }
    void leftCaption(QPoint at, int width, const QString& text) {
        layout.captions.push_back({QRect(at, QSize(width, kCaptionHeight)), text, {}, true, {}});
    }
    // The caption of the controls of line, in the settings table's words.
    void settingCaption(QPoint at, int width, LineRef line, const QString& parent = {}) {
        // Only the id picks the words, so all eight player gains read the same; the full
        // reference, with its number, is stored beside them.
        layout.captions.push_back(
            {QRect(at, QSize(width, kCaptionHeight)), captionOf(line.id), parent, false, line});
    }
    void control(ControlKind kind, const QString& name, QRect geometry, LineRef line,
                 const QString& parent = {}) {
        layout.controls.push_back({kind, name, geometry, parent, line, {}, {}});
    }
    void group(ControlKind kind, const QString& name, QRect geometry, const QString& groupName,
               std::vector<InnerPlacement> inner = {}) {
        // A group has no settings line of its own. A frame's lines come with its inner placements,
        // while a panel has none and its contents are added separately by parent name.
        layout.controls.push_back({kind, name, geometry, {}, {}, std::move(inner), groupName});
    }
    void spinBox(const QString& name, QPoint at, LineRef line, const QString& parent = {}) {
        control(ControlKind::SpinBox, name, QRect(at, kSpinBoxSize), line, parent);
    }
    void checkBox(const QString& name, QPoint at, LineRef line) {
        // A default QSize is -1 by -1, so the rectangle is empty and carries just the position.
        control(ControlKind::CheckBox, name, QRect(at, QSize()), line);
    }
    // A mix-bus input row: SpinBoxMixOut1 to 4 send input n to outputs 1 to 4.
    void mixFrame(const QString& name, QPoint at, Line send, int n, const QString& groupName) {
        std::vector<InnerPlacement> inner;
        // The inner names repeat in every row, so the reference carries both numbers:
        // SpinBoxMixOut2 in the row of player 3 gets {Bus1Send, 3, 2}.
        for (int j = 1; j <= 4; ++j)
            inner.push_back({indexed(u"SpinBoxMixOut", j), {send, n, j}});
        group(ControlKind::MixFrame, name, QRect(at, kMixRowSize), groupName, std::move(inner));
    }
    void eqFrame(const QString& name, QRect geometry, const EqLines& lines, int n,
                 const QString& groupName) {
        std::vector<InnerPlacement> inner;
        // Four controls for each of three bands make twelve placements. For line input 2,
        // SpinBoxBoostEQ3 is bound to {LineInEqBoost, 2, 3}.
        for (int band = 1; band <= 3; ++band) {
            inner.push_back({indexed(u"CheckBoxBypassEQ", band), {lines.bypass, n, band}});
            inner.push_back({indexed(u"SpinBoxBoostEQ", band), {lines.boost, n, band}});
            inner.push_back({indexed(u"SpinBoxFreqEQ", band), {lines.frequency, n, band}});
            inner.push_back({indexed(u"SpinBoxQFactorEQ", band), {lines.qFactor, n, band}});
        }
        group(ControlKind::EqFrame, name, geometry, groupName, std::move(inner));
    }
    void filterFrame(const QString& name, QRect geometry, int n, const QString& groupName) {
        group(ControlKind::FilterFrame, name, geometry, groupName,
              {{u"CheckBoxBypassHighPass"_s, {Line::OutHighPassBypass, n}},
               {u"SpinBoxFreqHighPass"_s, {Line::OutHighPassFrequency, n}},
               {u"SpinBoxQFactorHighPass"_s, {Line::OutHighPassQFactor, n}},
               {u"CheckBoxBypassLowPass"_s, {Line::OutLowPassBypass, n}},
               {u"SpinBoxFreqLowPass"_s, {Line::OutLowPassFrequency, n}},
               {u"SpinBoxQFactorLowPass"_s, {Line::OutLowPassQFactor, n}}});
    }
};

void addPlayers(Builder& b) {
    b.settingCaption({kMixBus1X, 3}, 318, {Line::Bus1Send});
    // n counts from 1 in names, captions and line references alike; only the table index is n - 1.
    // The same holds in the loops further down.
    for (int n = 1; n <= 8; ++n) {
        const PlayerRow& row = kPlayers[n - 1];
        b.caption({kPlayerCaptionX, row.captionY}, 65, tr("Player %1", n));
        b.settingCaption({kPlayerGainCaptionX, row.labelY}, 65, {Line::PlayerGain, n});
        b.settingCaption({kPlayerMuteCaptionX, row.labelY}, 65, {Line::PlayerMute, n});
        b.spinBox(indexed(u"SpinBoxGainPlayer", n), {kPlayerGainX, row.gainY},
                  {Line::PlayerGain, n});
        b.checkBox(indexed(u"CheckBoxMutePlayer", n), {kPlayerMuteX, row.muteY},
                   {Line::PlayerMute, n});
        b.mixFrame(indexed(u"FrameMix1In4OutBus1In", n), {kMixBus1X, row.mixRowY}, Line::Bus1Send,
                   n, tr("Mix bus 1 player %1", n));
    }
}

void addDucker(Builder& b) {
    const QString panel = QStringLiteral("PanelDucker");
    b.caption({627, 82}, 121, tr("Ducker"));
    // The contents are placed from the panel's corner: the threshold field at {25, 37} lands on
    // the canvas at (652, 139). Moving the panel moves them all.
    b.group(ControlKind::Panel, panel, QRect({627, 102}, kDuckerPanelSize), tr("Ducker"));
    b.settingCaption({4, 16}, 113, {Line::DuckerThreshold}, panel);
    b.spinBox(QStringLiteral("SpinBoxDuckThreshold"), {25, 37}, {Line::DuckerThreshold}, panel);
    b.settingCaption({4, 71}, 113, {Line::DuckerValue}, panel);
    b.spinBox(QStringLiteral("SpinBoxDuckValue"), {25, 92}, {Line::DuckerValue}, panel);
    b.settingCaption({0, 125}, 113, {Line::DuckerHold}, panel);
    b.spinBox(QStringLiteral("SpinBoxDuckHold"), {25, 146}, {Line::DuckerHold}, panel);
}

void addLineInputs(Builder& b) {
    for (int n = 1; n <= 2; ++n) {
        const LineInColumn& col = kLineIns[n - 1];
        b.caption(col.caption, 65, tr("Line In %1", n));
        b.settingCaption(col.gainCaption, 65, {Line::LineInGain, n});
        b.spinBox(indexed(u"SpinBoxGainLineIn", n), col.gain, {Line::LineInGain, n});
        b.caption(col.eqHeading, 250, tr("3 Band EQ"));
        b.eqFrame(indexed(u"FrameParamEQ3BandLineIn", n), QRect(col.eq, kLineInEqSize),
                  kLineInEqLines, n, tr("Line input %1 EQ", n));
        b.caption(col.dynHeading, 113, tr("Dynamics"));
        // The number in the name keeps the two panels apart as parents, while the positions inside
        // are the same for both.
        const QString panel = indexed(u"PanelCompLineIn", n);
        b.group(ControlKind::Panel, panel, QRect(col.comp, kCompPanelSize),
                tr("Line input %1 dynamics", n));
        b.settingCaption({17, 8}, 78, {Line::LineInCompThreshold, n}, panel);
        b.spinBox(indexed(u"SpinBoxThresholdDynLineIn", n), {21, 29},
                  {Line::LineInCompThreshold, n}, panel);
        b.settingCaption({21, 59}, 70, {Line::LineInCompRatio, n}, panel);
        // Goes through control() directly because spinBox() would force the size of a spin box on
        // it.
        b.control(ControlKind::RatioList, indexed(u"ComboBoxDynCompLineIn", n),
                  QRect({7, 80}, kRatioListSize), {Line::LineInCompRatio, n}, panel);
        b.settingCaption(col.muteCaption, 65, {Line::LineInMute, n});
        b.checkBox(indexed(u"CheckBoxMuteLineIn", n), col.mute, {Line::LineInMute, n});
        // The line input's branch of the ducker's control input, right after
        // its mute in the Tab order.
        b.settingCaption(col.duckerMuteCaption, 36, {Line::LineInDuckerMute, n});
        b.checkBox(indexed(u"CheckBoxMuteDuckerIn", n), col.duckerMute,
                   {Line::LineInDuckerMute, n});
    }
}

void addMixBus2(Builder& b) {
    b.settingCaption({kMixBus2X, 65}, 318, {Line::Bus2Send});
    for (int n = 1; n <= 6; ++n)
        b.mixFrame(indexed(u"FrameMix1In4OutBus2In", n), {kMixBus2X, kMixBus2RowY[n - 1]},
                   Line::Bus2Send, n, tr("Mix bus 2 input %1", n));
}

void addOutputs(Builder& b) {
    for (int n = 1; n <= 4; ++n) {
        // Within an output the filters come first, then the equaliser, gain and mute, so the calls
        // below must keep this order for the Tab key.
        const OutputColumn& col = kOutputs[n - 1];
        b.caption({kHighPassHeadingX, col.headingY}, 87, tr("High Pass Filter"));
        b.caption({kLowPassHeadingX, col.headingY}, 87, tr("Low Pass Filter"));
        b.caption({col.eqHeadingX, col.headingY}, 250, tr("3 Band EQ"));
        b.filterFrame(indexed(u"FrameLowPassHighPassOut", n),
                      QRect({col.filterX, col.filterY}, kFilterSize), n,
                      tr("Output %1 filters", n));
        b.eqFrame(indexed(u"FrameParamEQ3BandOut", n), QRect({col.eqX, col.eqY}, kOutEqSize),
                  kOutEqLines, n, tr("Output %1 EQ", n));
        b.settingCaption({kOutGainCaptionX, col.gainCaptionY}, 65, {Line::OutGain, n});
        b.spinBox(indexed(u"SpinBoxGainOut", n), {kOutGainX, col.gainY}, {Line::OutGain, n});
        b.settingCaption({kOutMuteCaptionX, col.muteCaptionY}, 65, {Line::OutMute, n});
        b.checkBox(indexed(u"CheckBoxMuteOut", n), {kOutMuteX, col.muteY}, {Line::OutMute, n});
        // Names a connector rather than a setting, so it has no line reference and its words come
        // from tr().
        b.leftCaption({kConnectorX, col.speakerY}, 109, tr("Speaker Out %1", n));
        b.leftCaption({kConnectorX, col.lineOutY}, 109, tr("Line Out %1", n));
    }
}

Layout buildLayout() {
    Builder b;
    // Nothing checks the positions against this size. The connector captions end at x 1846 + 109 =
    // 1955 and the last output's equaliser at y 786 + 236 = 1022, so there is hardly any room to
    // spare.
    b.layout.canvasSize = QSize(1956, 1025);
    // Creation order is the order of the signal chain, which is also the
    // order the Tab key follows.
    addPlayers(b);
    addDucker(b);
    addLineInputs(b);
    addMixBus2(b);
    addOutputs(b);
    return b.layout;
}

} // namespace

const Layout& dspLayout() {
    // Built once, on the first call, and kept until the program ends, so references into it stay
    // valid. The captions are translated at that moment: a translator installed later does not
    // change them.
    static const Layout layout = buildLayout();
    return layout;
}

} // namespace zol::dsp
