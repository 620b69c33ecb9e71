#pragma once

#include "SettingsPage.h"

namespace Ui {
class DigitalIoPage;
}

class IOGrid;
class InCellList;

// The Digital IO page: the grid of the twelve channels, whose check cells
// toggle on every click and whose two text columns are chosen from a list
// laid over the cell. A mouse press on a direction or default cell opens its
// list; from the keyboard, Space, Return or Alt+Down does, and the list gives
// the focus back to the grid when it closes.
class DigitalIoPage final : public SettingsPage {
    Q_OBJECT

public:
    using SettingsPage::SettingsPage;

    IOGrid* grid();

protected:
    void createControls(zol::SettingsBinding& binding) override;

private:
    void fillGrid();
    void clickCell(int row, int column);
    // Opens the cell's list over it, for the mouse or the keyboard.
    void openList(int row, int column, bool byKeyboard);
    // Leaving an in-cell list writes its choice into the current cell.
    void leaveList(InCellList* list);
    // Return or Tab (take), or Escape in a list: the grid gets the focus
    // back on the cell.
    void closeListByKey(InCellList* list, bool take);
    // Writes a list's chosen item, if any, into the grid's current cell.
    void takeChoice(InCellList* list);

    Ui::DigitalIoPage* m_ui = nullptr;
};
