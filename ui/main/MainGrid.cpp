#include "Main.h"

#include "ui_DigitalIOPage.h"

void TFormMain::setupGridEditor() {}

void TFormMain::fillGrid() {}

void TFormMain::StringGridIOConfigCellClick(int, int) {}

void TFormMain::StringGridIOConfigSelectCell(int, int) {}

void TFormMain::ComboBoxIODirectionExit() {}

void TFormMain::ComboBoxDefaultExit() {}
