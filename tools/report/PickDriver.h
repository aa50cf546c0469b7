#pragma once

#include <QString>
#include <QTimer>

#include <optional>

namespace r08 {
class TF_PesquisaGlobal7Report;
}

namespace r08::runner {

// Acts on the multi-selection dialog while a pick list holds it open, from
// inside the dialog's modal loop: types the search text and searches with
// the preselected column and operator, then either ticks every row listed
// and confirms, or notes the rows listed and cancels. A dialog that closed
// by itself (one row, confirmed at once) is left alone.
class PickDriver {
public:
    PickDriver(TF_PesquisaGlobal7Report& dialog, std::optional<QString> search, bool confirm);

    // Acts once the event loop runs next (the dialog's modal loop); call
    // before opening the dialog, and disarm once the opening is over.
    void arm();
    void disarm();

    // The dialog stayed open and its rows were noted (without --confirm):
    // a header with the shown headings (the tick column as SEL), then one
    // line per row in the order shown, as CSV.
    bool listed() const { return listed_; }
    const QString& listing() const { return listing_; }

private:
    void act();
    QString shownRows() const;

    TF_PesquisaGlobal7Report& dialog_;
    std::optional<QString> search_;
    bool confirm_;
    QTimer timer_;
    bool listed_ = false;
    QString listing_;
};

} // namespace r08::runner
