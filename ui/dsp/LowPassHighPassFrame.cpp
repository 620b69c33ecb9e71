/*
 * Builds the filter frame from its form and hands DspFrame the pairs of label and control.
 */
#include "LowPassHighPassFrame.h"

#include "ui_LowPassHighPassFrame.h"

LowPassHighPassFrame::LowPassHighPassFrame(QWidget* parent)
    : DspFrame(parent), m_ui(std::make_unique<Ui::LowPassHighPassFrame>()) {
    // Must come first: it creates the widgets that the pairs below point to.
    m_ui->setupUi(this);
    setCaptions({{m_ui->Label1, m_ui->CheckBoxBypassHighPass},
                 {m_ui->Label2, m_ui->SpinBoxFreqHighPass},
                 {m_ui->Label3, m_ui->SpinBoxQFactorHighPass},
                 {m_ui->Label4, m_ui->CheckBoxBypassLowPass},
                 {m_ui->Label5, m_ui->SpinBoxFreqLowPass},
                 {m_ui->Label6, m_ui->SpinBoxQFactorLowPass}});
}

LowPassHighPassFrame::~LowPassHighPassFrame() = default;
