/*
 * Builds its controls from the generated Ui class and offers no accessors for them.
 */
#include "LowPassHighPassFrame.h"

#include "ui_LowPassHighPassFrame.h"

LowPassHighPassFrame::LowPassHighPassFrame(QWidget* parent)
    : DspFrame(parent), m_ui(std::make_unique<Ui::LowPassHighPassFrame>()) {
    m_ui->setupUi(this);
}

LowPassHighPassFrame::~LowPassHighPassFrame() = default;
