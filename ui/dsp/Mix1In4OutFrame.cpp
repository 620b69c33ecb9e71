/*
 * Creates the mix row's controls through setupUi, as children of the frame.
 */
#include "Mix1In4OutFrame.h"

#include "ui_Mix1In4OutFrame.h"

Mix1In4OutFrame::Mix1In4OutFrame(QWidget* parent)
    : DspFrame(parent), m_ui(std::make_unique<Ui::Mix1In4OutFrame>()) {
    m_ui->setupUi(this);
}

Mix1In4OutFrame::~Mix1In4OutFrame() = default;
