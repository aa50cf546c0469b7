#pragma once

#include "SearchDialog.h"

#include <QVariant>

namespace r08 {

class TDBGrid;

// How the search dialogs show their rows: pgSingle only lists them;
// pgWordSearch also offers the search panel.
enum pgStyle { pgSingle, pgWordSearch };

// The single-selection search dialog: runs a caller's statement, lets the
// user narrow the rows by a condition on one column and sort them by
// clicking a heading, and returns one value of the chosen row. A column
// named ROWID is neither shown nor offered for search. Created hidden when
// the module loads; nothing of one use carries over to the next but the
// search text and the case option.
class TF_PesquisaGlobal7 : public SearchDialog {
    Q_OBJECT
public:
    // Runs its queries on the connection (the module's main connection when
    // none is given).
    explicit TF_PesquisaGlobal7(QWidget* parent = nullptr, TFDConnection* connection = nullptr);
    ~TF_PesquisaGlobal7() override;

    TDBGrid* DBGrid1;

    // Kept for callers; the result column comes from Open's argument.
    int ResultField = 0;

    // Shows the rows of SQL (sorted by the column OrderField names, when
    // given) and returns the value of column ResultField (1-based) of the
    // row chosen, with its own type, or null when the user cancels.
    // DefaultField and DefaultOperator are the 1-based positions of the
    // column and operator preselected for a search. Errors (a statement the
    // server refuses) reach the caller.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    void DBGrid1DblClick(QObject* Sender);
    // Sorts the rows by the clicked column, ascending; a search keeps it.
    void DBGrid1TitleClick(int column);
    void FormShow(QObject* Sender);
    void cdsMainAfterOpen(QObject* Sender);

protected:
    void search() override;
    QWidget* rowsControl() const override;
    void shown() override { FormShow(this); }
};

extern TF_PesquisaGlobal7* F_PesquisaGlobal7;

} // namespace r08
