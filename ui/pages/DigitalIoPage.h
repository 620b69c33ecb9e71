#pragma once

#include "SettingsPage.h"

#include <memory>

namespace Ui {
class DigitalIoPage;
}

class IOGrid;
class InCellList;

// The Digital IO page: the grid of the twelve channels, whose check cells
// toggle on every click and whose two text columns are chosen from a list
// laid over the cell.
class DigitalIoPage final : public SettingsPage {
    Q_OBJECT

public:
    explicit DigitalIoPage(QWidget* parent = nullptr);
    ~DigitalIoPage() override;

    IOGrid* grid();

protected:
    void createControls(zol::SettingsBinding& binding) override;

private:
    void fillGrid();
    void clickCell(int row, int column);
    void selectCell(int row, int column);
    // Leaving an in-cell list writes its choice into the current cell.
    void leaveList(InCellList* list);

    std::unique_ptr<Ui::DigitalIoPage> m_ui;
};
