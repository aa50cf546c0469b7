/*
 * A zero-interval single-shot timer makes act run inside the dialog's modal loop once the button
 * that opens the dialog is clicked. act runs the search when a text was given. It then either
 * selects every row and confirms, or records the grid as CSV through shownRows and cancels.
 */
#include "PickDriver.h"

#include "CsvText.h"
#include "GridSlotModel.h"
#include "PesquisaGlobal7Report.h"
#include "SelectionGrid.h"
#include "SpeedButton.h"

#include <QAction>
#include <QLineEdit>

namespace r08::runner {

PickDriver::PickDriver(TF_PesquisaGlobal7Report& dialog, std::optional<QString> search, bool confirm)
    : dialog_(dialog), search_(std::move(search)), confirm_(confirm)
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { act(); });
}

void PickDriver::arm() { timer_.start(); }

void PickDriver::disarm() { timer_.stop(); }

// Every step goes through the dialog's own handlers, which show their
// errors (collected by the runner's message sink) instead of raising them.
void PickDriver::act()
{
    if (!dialog_.isVisible())
        return;
    if (search_) {
        dialog_.Word_Search->setText(*search_);
        dialog_.Pesquisar1->trigger();
        // The search can close the dialog itself (one row, confirmed at once); the buttons are
        // then left alone.
        if (!dialog_.isVisible())
            return;
    }
    if (confirm_) {
        dialog_.b_SelecionarTodos->click();
        dialog_.B_OK->click();
        return;
    }
    listing_ = shownRows();
    listed_ = true;
    dialog_.B_Cancela->click();
}

QString PickDriver::shownRows() const
{
    const SelectionGrid& grid = *dialog_.cxGrid1;
    QStringList headings = grid.shownHeadings();
    const qsizetype tick = grid.shownSlots().indexOf(TF_PesquisaGlobal7Report::kTickSlot);
    // The tick column keeps its place among the headings but is headed SEL; when it is not shown,
    // the headings stay as they are.
    if (tick >= 0)
        headings[tick] = QStringLiteral("SEL");
    QString text = csvLine(headings) + u'\n';
    for (int row = 0; row < grid.slotModel()->rowCount(); ++row)
        text += csvLine(grid.shownTexts(row)) + u'\n';
    return text;
}

} // namespace r08::runner
