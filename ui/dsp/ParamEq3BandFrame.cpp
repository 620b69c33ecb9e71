/*
 * Has the generated Ui class create the equaliser's controls inside this frame.
 */
#include "ParamEq3BandFrame.h"

#include "ui_ParamEq3BandFrame.h"

ParamEq3BandFrame::ParamEq3BandFrame(QWidget* parent)
    : DspFrame(parent), m_ui(std::make_unique<Ui::ParamEq3BandFrame>()) {
    m_ui->setupUi(this);
}

ParamEq3BandFrame::~ParamEq3BandFrame() = default;
