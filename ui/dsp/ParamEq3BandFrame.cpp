/*
 * Builds the equaliser frame from its form and hands DspFrame twelve pairs of label and control,
 * four for each band.
 */
#include "ParamEq3BandFrame.h"

#include "ui_ParamEq3BandFrame.h"

ParamEq3BandFrame::ParamEq3BandFrame(QWidget* parent)
    : DspFrame(parent), m_ui(std::make_unique<Ui::ParamEq3BandFrame>()) {
    m_ui->setupUi(this);
    // Labels run on across the bands, so Label5 to Label8 belong to band 2; a swapped pair would
    // put a caption on the wrong control.
    setCaptions({{m_ui->Label1, m_ui->CheckBoxBypassEQ1},
                 {m_ui->Label2, m_ui->SpinBoxBoostEQ1},
                 {m_ui->Label3, m_ui->SpinBoxFreqEQ1},
                 {m_ui->Label4, m_ui->SpinBoxQFactorEQ1},
                 {m_ui->Label5, m_ui->CheckBoxBypassEQ2},
                 {m_ui->Label6, m_ui->SpinBoxBoostEQ2},
                 {m_ui->Label7, m_ui->SpinBoxFreqEQ2},
                 {m_ui->Label8, m_ui->SpinBoxQFactorEQ2},
                 {m_ui->Label9, m_ui->CheckBoxBypassEQ3},
                 {m_ui->Label10, m_ui->SpinBoxBoostEQ3},
                 {m_ui->Label11, m_ui->SpinBoxFreqEQ3},
                 {m_ui->Label12, m_ui->SpinBoxQFactorEQ3}});
}

ParamEq3BandFrame::~ParamEq3BandFrame() = default;
