/*
 * Ties two controls of the form to their settings lines and to their hint labels.
 */
#include "MiscPage.h"

#include "AccessibleInterfaces.h"
#include "SettingsBinding.h"
#include "ui_MiscPage.h"

using zol::Line;

void MiscPage::createControls(zol::SettingsBinding& binding) {
    const Ui::MiscPage* form = makeForm<Ui::MiscPage>();
    // Binding also gives each control its accessible name and the line's factory value.
    binding.bind(Line::CurrentShow, form->EditShowFileName);
    binding.bind(Line::UnloadPlayers, form->CheckBoxUnloadPlayers);
    describeByNote(form->EditShowFileName, form->LabelShowFileNameHint);
    describeByNote(form->CheckBoxUnloadPlayers, form->LabelUnloadPlayersHint);
}
