// The single-selection search dialog over the real server: the value it
// returns, the hidden ROWID, sorting by a heading kept by later searches,
// the list-only style, and a sort column that cannot leave its identifier.
#include "ClientDataSet.h"
#include "DBGrid.h"
#include "Error.h"
#include "PesquisaGlobal7.h"
#include "Query.h"
#include "SearchSession.h"
#include "SpeedButton.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace r08;
using namespace r08::test;

namespace {

// Every test opens this statement. It lists the nine active 'P' destinations by priority and
// aliases the id as ROWID, the column the dialog keeps out of sight.
const QString kWithRowId = QStringLiteral(
    "select d.sigla \"Destino\", d.descricao \"Descrição\", d.prioridade \"Prioridade\", "
    "d.id_destino_abate \"ROWID\" from zelmo_pec.destino_abate d where d.tipo_destino = 'P' and d.ativo = 1 "
    "order by d.prioridade");

class SingleSelectionDialogTest : public SearchSession {
protected:
    void SetUp() override
    {
        SearchSession::SetUp();
        // Each test gets a fresh dialog, so no search text, sort or open dataset carries over.
        dialog_ = std::make_unique<TF_PesquisaGlobal7>();
    }

    void TearDown() override
    {
        // The dialog goes first, while the session's connection and message capture are still in
        // place.
        dialog_.reset();
        SearchSession::TearDown();
    }

    // acted_ is cleared before Open, so when Open throws, acted_ stays false. The callback runs
    // while the dialog is open. A resultField of 1 returns Destino and 3 returns Prioridade.
    QVariant open(std::function<void()> act, int resultField = 1, pgStyle style = pgWordSearch,
                  const QString& orderField = {})
    {
        acted_ = false;
        WhileOpen whileOpen(*dialog_, std::move(act));
        const QVariant value = dialog_->Open(kWithRowId, resultField, 2, 3, style, orderField);
        acted_ = whileOpen.acted();
        return value;
    }

    QStringList listed() const { return column(*dialog_->cdsMain, QStringLiteral("Destino")); }

    // This types the text into the word box and triggers the search action, as a user would.
    void search(const QString& text)
    {
        dialog_->Word_Search->setText(text);
        dialog_->Pesquisar1->trigger();
    }

    std::unique_ptr<TF_PesquisaGlobal7> dialog_;
    bool acted_ = false;
};

TEST_F(SingleSelectionDialogTest, okReturnsTheChosenColumnOfTheCurrentRowAndCancelNull)
{
    QVariant value = open([&] {
        // Record numbers here count from 0: 2 is MI, the third row by priority.
        dialog_->cdsMain->setRecNo(2);
        dialog_->B_OK->click();
    });
    EXPECT_EQ(value, QVariant(QStringLiteral("MI")));

    value = open(
        [&] {
            dialog_->cdsMain->setRecNo(1);
            dialog_->B_OK->click();
        },
        3);
    EXPECT_EQ(value.toInt(), 2) << "the priority of CHN, as a number";
    // The value keeps the column's numeric type rather than coming back as text.
    EXPECT_NE(value.typeId(), QMetaType::QString);

    value = open([&] { dialog_->B_Cancela->click(); });
    // acted_ shows that Cancel was clicked, not that the dialog never opened.
    EXPECT_TRUE(acted_);
    EXPECT_FALSE(value.isValid());
}

TEST_F(SingleSelectionDialogTest, theRowIdIsNeitherShownNorSearchable)
{
    open([&] {
        const int rowId = dialog_->cdsMain->fieldByName(QStringLiteral("ROWID")).index();
        EXPECT_TRUE(dialog_->DBGrid1->isColumnHidden(rowId));
        EXPECT_FALSE(dialog_->DBGrid1->isColumnHidden(0));
        EXPECT_EQ(dialog_->ComboBox1->findText(QStringLiteral("ROWID")), -1);
        // Only the three visible columns are offered; Descrição starts selected.
        EXPECT_EQ(dialog_->ComboBox1->count(), 3);
        EXPECT_EQ(dialog_->ComboBox1->currentText(), QStringLiteral("Descrição"));
        // Still hidden after a search reopens the rows.
        search(QStringLiteral("a"));
        EXPECT_TRUE(dialog_->DBGrid1->isColumnHidden(rowId));
        dialog_->B_Cancela->click();
    });
    EXPECT_TRUE(acted_);
}

TEST_F(SingleSelectionDialogTest, aHeadingSortsTheRowsAndALaterSearchKeepsTheOrder)
{
    open([&] {
        // Clicking heading 0 sorts by Destino, ascending.
        Q_EMIT dialog_->DBGrid1->horizontalHeader()->sectionClicked(0);
        EXPECT_EQ(listed(), (QStringList{"AGU", "BAR", "CEM", "CHN", "MI", "PCT", "SBX", "SUB", "UE"}));
        search(QStringLiteral("a"));  // every description with an A, but the cemetery's
        EXPECT_EQ(listed(), (QStringList{"AGU", "BAR", "CHN", "MI", "PCT", "SBX", "SUB", "UE"}));
        Q_EMIT dialog_->DBGrid1->horizontalHeader()->sectionClicked(1);
        // Heading 1 sorts by Descrição: Barra, Cem%, China, Fazenda, Mercado, Sub_Linha,
        // Subalterno, União. The backslash, % and _ in the names raise no message box.
        EXPECT_EQ(listed(), (QStringList{"BAR", "PCT", "CHN", "AGU", "MI", "SUB", "SBX", "UE"}));
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
        dialog_->B_Cancela->click();
    });
    EXPECT_TRUE(acted_);
}

TEST_F(SingleSelectionDialogTest, aSearchLeavingOneRowConfirmsIt)
{
    // "china" matches only CHN's description, whatever its case. A search that leaves one row
    // returns it without OK being clicked.
    const QVariant value = open([&] { search(QStringLiteral("china")); });
    EXPECT_EQ(value, QVariant(QStringLiteral("CHN")));
}

TEST_F(SingleSelectionDialogTest, theListOnlyStyleHasNoSearchAndTheKeysStillConfirmAndCancel)
{
    QVariant value = open(
        [&] {
            EXPECT_TRUE(dialog_->Panel1->isHidden());
            EXPECT_TRUE(dialog_->B_Localiza->isHidden());
            // The grid must have focus for the key clicks to reach it.
            activate(*dialog_);
            EXPECT_TRUE(dialog_->DBGrid1->hasFocus());
            QTest::keyClick(dialog_->DBGrid1, Qt::Key_F3);
            // F3 still searches in this style; that shows as the query's SQL growing to five
            // lines.
            EXPECT_EQ(dialog_->query->sql().count(), 5) << "F3 searched";
            // Down moves from UE to CHN, and Return confirms it.
            QTest::keyClick(dialog_->DBGrid1, Qt::Key_Down);
            QTest::keyClick(dialog_->DBGrid1, Qt::Key_Return);
        },
        1, pgSingle);
    EXPECT_EQ(value, QVariant(QStringLiteral("CHN")));

    value = open(
        [&] {
            activate(*dialog_);
            QTest::keyClick(dialog_->DBGrid1, Qt::Key_Escape);
        },
        1, pgSingle);
    EXPECT_TRUE(acted_);
    EXPECT_FALSE(value.isValid());
}

TEST_F(SingleSelectionDialogTest, theSortColumnStaysOneIdentifier)
{
    const QVariant value = open(
        [&] {
            // " Prioridade " is trimmed and still sorts by priority, so UE comes first and last()
            // reaches SBX.
            EXPECT_EQ(listed().first(), QStringLiteral("UE"));
            dialog_->cdsMain->last();
            dialog_->B_OK->click();
        },
        1, pgWordSearch, QStringLiteral(" Prioridade "));
    EXPECT_EQ(value, QVariant(QStringLiteral("SBX")));

    // A name that would end the identifier and add to the ORDER BY is
    // refused instead; the dialog does not open.
    EXPECT_THROW(open([] {}, 1, pgWordSearch, QStringLiteral("Destino\" DESC, \"Prioridade")), Error);
    // Open throws before the callback runs, and the dataset is never opened.
    EXPECT_FALSE(acted_);
    EXPECT_FALSE(dialog_->cdsMain->active());
}

} // namespace
