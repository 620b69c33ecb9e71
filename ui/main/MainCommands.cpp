#include "Main.h"

#include "ui_Main.h"

void TFormMain::ButtonOpenConfigClick() {}

void TFormMain::ButtonSaveConfigClick() {}
