#pragma once

#include <QColor>
#include <QProxyStyle>

class QApplication;

namespace zol {

class StyleAnimations;

// The colours of the program's dark look.
namespace look {
inline constexpr QRgb window = 0x505050;      // window background
inline constexpr QRgb labelText = 0xE0E0E0;   // labels, push buttons
inline constexpr QRgb fieldText = 0xEAEAEA;   // text fields, spin box, lists
inline constexpr QRgb dimmedText = 0x8A8A8A;  // prompt text; any text of a disabled control
inline constexpr QRgb fieldFill = 0x333333;   // text fields, spin box
inline constexpr QRgb fieldBorder = 0x202020; // text fields, check marks, group boxes
inline constexpr QRgb buttonTop = 0x505050;
inline constexpr QRgb buttonTopHover = 0x707070;
inline constexpr QRgb buttonTopPressed = 0x404040;
inline constexpr QRgb buttonBottom = 0x303030;
inline constexpr QRgb buttonBorder = 0x222222;
inline constexpr QRgb markTop = 0x606060; // check box and radio button
inline constexpr QRgb markBottom = 0x303030;
inline constexpr QRgb mark = 0xF5AB28;
inline constexpr QRgb tabTopSelected = 0x606060;
inline constexpr QRgb tabTop = 0x303030;
inline constexpr QRgb tabTopHover = 0x505050;
inline constexpr QRgb tabBottom = 0x404040;
inline constexpr QRgb tabBorder = 0x303030;
inline constexpr int tabHeight = 25; // whatever the font: pages keep their height
inline constexpr QRgb panelTop = 0x404040;
inline constexpr QRgb panelBottom = 0x303030;
inline constexpr QRgb panelBorder = 0x303030;
inline constexpr QRgb accent = 0xF69E2D; // focus glow and selection
inline constexpr int selectionAlpha = 0x70;
inline constexpr qreal glowOpacity = 0.9;
inline constexpr int hoverMsecs = 200;
inline constexpr int markFadeMsecs = 100;
} // namespace look

// The dark look shared by every window: Fusion with the look's palette, and
// the gradients, borders and corner radii of buttons, lists, fields, marks,
// group boxes, tabs and panels drawn here. It needs no style sheet.
//
// A QFrame whose frame shape is QFrame::Panel is drawn as a panel: #404040
// over its upper 70 %, shading to #303030 at its bottom edge.
class DarkStyle final : public QProxyStyle {
    Q_OBJECT

public:
    DarkStyle();
    ~DarkStyle() override;

    static QPalette darkPalette();

    QPalette standardPalette() const override;
    void polish(QPalette& palette) override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    void drawButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget,
                         bool pressable) const;
    void drawFieldPanel(const QStyleOption* option, QPainter* painter) const;
    void drawMark(const QStyleOption* option, QPainter* painter, const QWidget* widget,
                  bool round) const;
    void drawSpinBox(const QStyleOptionComplex* option, QPainter* painter,
                     const QWidget* widget) const;
    void drawComboBox(const QStyleOptionComplex* option, QPainter* painter,
                      const QWidget* widget) const;
    void drawGroupBox(const QStyleOptionComplex* option, QPainter* painter,
                      const QWidget* widget) const;

    StyleAnimations* m_animations;
};

// Makes the dark look the style and palette of the whole application.
void applyDarkStyle();

} // namespace zol
