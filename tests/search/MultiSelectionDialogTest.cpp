// The multi-selection search dialog over the real server: what Open returns
// for each way the dialog closes, the search with its case options and
// operators on typed values that would break a careless statement, the
// active/inactive filter and its colours, the tick commands, and the limit
// of columns.
#include "ClientDataSet.h"
#include "GridSlotModel.h"
#include "PesquisaGlobal7Report.h"
#include "SearchSession.h"
#include "SelectionGrid.h"
#include "SpeedButton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace r08;
using namespace r08::test;

namespace {

// The nine 'P' rows with ativo 1, in priority order: what the grid lists when only active rows are
// shown and the text is empty.
const QStringList kActive{"UE", "CHN", "MI", "AGU", "BAR", "PCT", "SUB", "CEM", "SBX"};
// All eleven 'P' rows in priority order, the inactive HIL (row 3) and RUS (row 8) included.
const QStringList kEveryRow{"UE", "CHN", "MI", "HIL", "AGU", "BAR", "PCT", "SUB", "RUS", "CEM", "SBX"};

// A search as a user sets it up: column, operator, case option, text.
struct Search {
    QString column;
    QString operador;
    // Must be the object name of one of the dialog's radio buttons, because run() looks it up with
    // findChild and uses it at once.
    const char* caseOption;  // "RadioMaiuscula", "RadioMinuscula", "RadioIdentico"
    QString text;
};

class MultiSelectionDialogTest : public SearchSession {
protected:
    void SetUp() override
    {
        SearchSession::SetUp();
        // Built after the base SetUp, so the connection and the message sink are in place before
        // the dialog exists.
        dialog_ = std::make_unique<TF_PesquisaGlobal7Report>();
    }

    void TearDown() override
    {
        // The dialog goes before the base TearDown restores the message sink and clears
        // Global_Library.
        dialog_.reset();
        SearchSession::TearDown();
    }

    // Opens the dialog on a statement in multi-selection mode and acts on it
    // once it is on screen; acted_ tells whether it was still open then.
    // The search text is kept from one opening to the next: each opening
    // here starts with `text` in the box.
    std::optional<QStringList> open(std::function<void()> act, const QString& sql = kDestinos,
                                    const QString& text = {})
    {
        dialog_->Word_Search->setText(text);
        // Sql and multi-selection are set on every opening because a cancelled dialog leaves its
        // parameters reset, with Sql empty and multi-selection off.
        dialog_->parametrosPesquisa.Sql = sql;
        dialog_->parametrosPesquisa.utilizaMultiplasSelecao = true;
        // Open() blocks until the dialog closes, so the action is armed first; acted() is false
        // when Open returned without showing the dialog, as after a single-row first search or too
        // many columns.
        WhileOpen whileOpen(*dialog_, std::move(act));
        // No value on cancel; on confirmation the keys, which are an empty list when several rows
        // are listed and none is ticked.
        auto keys = dialog_->Open();
        acted_ = whileOpen.acted();
        return keys;
    }

    // The codes the grid lists.
    QStringList listed() const { return column(*dialog_->cdsMain, QStringLiteral("Destino")); }

    // Runs a search in the open dialog.
    void run(const Search& search)
    {
        dialog_->findChild<QRadioButton*>(QLatin1String(search.caseOption))->setChecked(true);
        dialog_->ComboBox1->setCurrentText(search.column);
        dialog_->ComboBox2->setCurrentText(search.operador);
        dialog_->Word_Search->setText(search.text);
        // A search that leaves one row may confirm it and close the dialog, which found() checks
        // next.
        dialog_->Pesquisar1->trigger();
    }

    // The codes a search finds: the rows it lists, or the one row it
    // confirmed by itself.
    QStringList found(const Search& search, const QString& sql = kDestinos)
    {
        QStringList rows;
        const auto keys = open(
            [&] {
                run(search);
                // The search closed the dialog: Open returns the confirmed keys, and rows stays
                // empty.
                if (!dialog_->isVisible())
                    return;
                rows = listed();
                // Cancelling makes Open return no value, so the result falls back to the listed
                // rows.
                dialog_->B_Cancela->click();
            },
            sql);
        return keys ? *keys : rows;
    }

    std::unique_ptr<TF_PesquisaGlobal7Report> dialog_;
    bool acted_ = false;
};

TEST_F(MultiSelectionDialogTest, aFirstSearchWithOneRowConfirmsItAtOnce)
{
    // With "china" in the box the first search finds only CHN and confirms it before the dialog
    // waits, so the action never runs.
    const auto keys = open([] {}, kDestinos, QStringLiteral("china"));
    EXPECT_FALSE(acted_) << "the dialog waited for the user";
    EXPECT_EQ(keys, QStringList{"CHN"});
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
}

TEST_F(MultiSelectionDialogTest, okReturnsTheOnlyRowTickedOrNotAndTheTickedOnesOfSeveral)
{
    // A click on an active/inactive box searches without confirming a single
    // row; OK then returns it although it is not ticked.
    auto keys = open([&] {
        dialog_->Word_Search->setText(QStringLiteral("china"));
        dialog_->chkInativos->click();
        ASSERT_TRUE(dialog_->isVisible());
        EXPECT_EQ(listed(), QStringList{"CHN"});
        dialog_->B_OK->click();
    });
    EXPECT_EQ(keys, QStringList{"CHN"});

    keys = open([&] { dialog_->B_OK->click(); });
    ASSERT_TRUE(keys.has_value()) << "several rows, none ticked: an empty list, not none";
    EXPECT_TRUE(keys->isEmpty());

    // Ticked by the model, by Space and by a click in the tick column: the
    // keys come in the statement's order.
    keys = open([&] {
        GridSlotModel& grid = *dialog_->cxGrid1->slotModel();
        // Row 2 is MI; the Space on record 5 ticks PCT, and the click on the tick of row 0 ticks
        // UE, giving UE, MI, PCT.
        grid.setTicked(2, true);
        activate(*dialog_);
        dialog_->cxGrid1->setFocus();
        dialog_->cdsMain->setRecNo(5);
        QTest::keyClick(dialog_->cxGrid1, Qt::Key_Space);
        const QRect tick = dialog_->cxGrid1->visualRect(grid.index(0, TF_PesquisaGlobal7Report::kTickSlot));
        QTest::mouseClick(dialog_->cxGrid1->viewport(), Qt::LeftButton, {}, tick.center());
        // The ticks land in the dataset's SEL column, one per active row.
        EXPECT_EQ(column(*dialog_->cdsMain, QStringLiteral("SEL")),
                  (QStringList{"1", "0", "1", "0", "0", "1", "0", "0", "0"}));
        dialog_->B_OK->click();
    });
    EXPECT_EQ(keys, (QStringList{"UE", "MI", "PCT"}));
}

TEST_F(MultiSelectionDialogTest, cancellingInAnyWayReturnsNoListAndResetsTheParameters)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancela", [&] { dialog_->B_Cancela->click(); }},
        {"Esc", [&] {
             activate(*dialog_);
             QTest::keyClick(dialog_->cxGrid1, Qt::Key_Escape);
         }},
        {"close box", [&] { dialog_->close(); }},
    };
    for (const auto& [way, act] : ways) {
        // Non-default parameters before each way make the reset visible: afterwards DefaultField
        // is 2, DefaultOperator 3 and Style pgWordSearch.
        dialog_->parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        dialog_->parametrosPesquisa.DefaultField = 1;
        dialog_->parametrosPesquisa.DefaultOperator = 4;
        // Each way runs on the same dialog; open() sets Sql and multi-selection again each time.
        const auto keys = open(act);
        EXPECT_TRUE(acted_) << way;
        EXPECT_FALSE(keys.has_value()) << way;
        const TParametrosPesquisa& reset = dialog_->parametrosPesquisa;
        EXPECT_TRUE(reset.Sql.isEmpty() && reset.nomeCampoAtivo.isEmpty() && !reset.utilizaMultiplasSelecao) << way;
        EXPECT_EQ(reset.DefaultField.toInt(), 2) << way;
        EXPECT_EQ(reset.DefaultOperator.toInt(), 3) << way;
        EXPECT_EQ(reset.Style, pgWordSearch) << way;
    }
}

TEST_F(MultiSelectionDialogTest, typedValuesAreSearchedLiterallyInEachCaseOption)
{
    struct Case {
        Search search;
        QStringList expected;
    };
    const QString descricao = QStringLiteral("Descrição");
    // The case options fold case: "d'água" under RadioMaiuscula and "D'ÁGUA" under RadioMinuscula
    // both find "Fazenda D'Água", while RadioIdentico with "união" misses "União Européia". A
    // quote or backslash stays part of the value, so the texts with OR find nothing. "SUB_L" finds
    // "Sub_Linha" and "Subalterno", and "<" on CHN gives AGU, BAR and CEM in priority order.
    const Case cases[] = {
        {{descricao, "Contendo", "RadioMaiuscula", "d'água"}, {"AGU"}},
        {{descricao, "Contendo", "RadioMinuscula", "D'ÁGUA"}, {"AGU"}},
        {{descricao, "=", "RadioIdentico", "Fazenda D'Água"}, {"AGU"}},
        {{descricao, "=", "RadioIdentico", "x' OR '1'='1"}, {}},
        {{descricao, "=", "RadioIdentico", "\\' OR '1'='1"}, {}},
        {{descricao, "Iniciado", "RadioMaiuscula", "barra\\"}, {"BAR"}},
        {{descricao, "Finalizado", "RadioIdentico", "\\Invertida"}, {"BAR"}},
        // Percent signs and underscores keep their LIKE meaning.
        {{descricao, "Iniciado", "RadioMaiuscula", "cem%"}, {"PCT", "CEM"}},
        {{descricao, "Iniciado", "RadioMinuscula", "SUB_L"}, {"SUB", "SBX"}},
        {{descricao, "Contendo", "RadioMaiuscula", "união"}, {"UE"}},
        {{descricao, "Finalizado", "RadioMinuscula", "ÉIA"}, {"UE"}},
        {{descricao, "Contendo", "RadioIdentico", "união"}, {}},
        {{descricao, "Contendo", "RadioIdentico", "ção"}, {}},
        {{QStringLiteral("Destino"), "<", "RadioIdentico", "CHN"}, {"AGU", "BAR", "CEM"}},
        {{QStringLiteral("Destino"), "Contendo", "RadioMaiuscula", ""}, kActive},
    };
    for (const Case& c : cases) {
        // Each case opens the dialog anew; messages_ is never cleared, so one message fails this
        // case and every later one.
        EXPECT_EQ(found(c.search), c.expected) << c.search.operador.toStdString() << " " << c.search.text.toStdString()
                                               << " " << c.search.caseOption;
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
    }
}

TEST_F(MultiSelectionDialogTest, aNumberColumnIsSearchedAsTheServerComparesIt)
{
    // Same rows with a numeric Prioridade column in place of the description.
    const QString prioridades = QStringLiteral(
        "select 0 SEL, d.sigla \"Destino\", d.prioridade \"Prioridade\", d.ativo "
        "from zelmo_pec.destino_abate d where d.tipo_destino = 'P' order by prioridade");
    const QString prioridade = QStringLiteral("Prioridade");
    // "Contendo 1" matches priorities 1, 10 and 11, so the number is compared by its digits: UE,
    // CEM, SBX.
    EXPECT_EQ(found({prioridade, "Contendo", "RadioMaiuscula", "1"}, prioridades), (QStringList{"UE", "CEM", "SBX"}));
    EXPECT_EQ(found({prioridade, "=", "RadioIdentico", "3"}, prioridades), QStringList{"MI"});
    // Priorities 1 and 2 only; the dialog stays open, so found() returns the listed rows.
    EXPECT_EQ(found({prioridade, "<", "RadioIdentico", "3"}, prioridades), (QStringList{"UE", "CHN"}));
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();

    // A value the server cannot compare with a number: its error, an empty
    // grid, and the dialog stays open.
    EXPECT_EQ(found({prioridade, "=", "RadioIdentico", "x"}, prioridades), QStringList{});
    // Exactly one message, which names the rejected value.
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.first().contains(QStringLiteral("x"))) << messages_.first().toStdString();
}

TEST_F(MultiSelectionDialogTest, theDestinationsListOffersTheirColumnsAndShowsActiveRowsFirst)
{
    open([&] {
        QStringList columns;
        for (int i = 0; i < dialog_->ComboBox1->count(); ++i)
            columns << dialog_->ComboBox1->itemText(i);
        // SEL and ativo are not offered as search columns.
        EXPECT_EQ(columns, (QStringList{"Destino", "Descrição"}));
        EXPECT_EQ(dialog_->ComboBox1->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(dialog_->ComboBox2->currentText(), QStringLiteral("Contendo"));
        // The empty first heading is the tick column.
        EXPECT_EQ(dialog_->cxGrid1->shownHeadings(), (QStringList{"", "Destino", "Descrição"}));
        EXPECT_FALSE(dialog_->pnlAtivo->isHidden());
        EXPECT_EQ(listed(), kActive);
        dialog_->B_Cancela->click();
    });
    EXPECT_TRUE(acted_);
}

TEST_F(MultiSelectionDialogTest, inactiveRowsShowInRedAndTheCurrentRowWhiteOnDarkBlue)
{
    open([&] {
        dialog_->chkInativos->click();
        ASSERT_EQ(listed(), kEveryRow);
        const SelectionGrid& grid = *dialog_->cxGrid1;
        ASSERT_EQ(grid.currentRow(), 0);
        const QColor darkBlue(10, 36, 106);
        // Row 0 is the current row after the search.
        EXPECT_EQ(grid.cellColours(0, 2).background, darkBlue);
        EXPECT_EQ(grid.cellColours(0, 2).text, QColor(Qt::white));
        EXPECT_EQ(grid.cellColours(1, 2).text, QColor(Qt::black));
        EXPECT_EQ(grid.cellColours(3, 2).text, QColor(Qt::red)) << "HIL is inactive";
        EXPECT_EQ(grid.cellColours(8, 1).text, QColor(Qt::red)) << "RUS is inactive";

        // What the grid draws: the current row's cells on dark blue.
        const QRect cell = grid.visualRect(grid.slotModel()->index(0, 2));
        // Grabs what the viewport paints and samples a pixel inside the cell, near its right edge.
        const QImage drawn = dialog_->cxGrid1->viewport()->grab().toImage();
        EXPECT_EQ(QColor(drawn.pixel(cell.right() - 2, cell.center().y())), darkBlue);

        // Unchecking the active box leaves only the inactive rows.
        dialog_->chkAtivos->click();
        EXPECT_EQ(listed(), (QStringList{"HIL", "RUS"}));
        // Neither box: a message, and the rows stay.
        dialog_->chkInativos->click();
        EXPECT_EQ(messages_, QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
        EXPECT_EQ(listed(), (QStringList{"HIL", "RUS"}));
        dialog_->B_Cancela->click();
    });
    EXPECT_TRUE(acted_);
}

TEST_F(MultiSelectionDialogTest, aStatementSayingAtivoAnywhereTurnsTheFilterOn)
{
    // No ATIVO column, only the word inside a longer one: the filter is
    // offered and its condition fails at the server.
    const QString sql = QStringLiteral(
        "select 0 SEL, d.sigla \"Destino\", d.descricao \"Descrição\" from zelmo_pec.destino_abate d "
        "where d.descricao <> 'INATIVOS'");
    const auto keys = open(
        [&] {
            EXPECT_FALSE(dialog_->pnlAtivo->isHidden());
            // The one message is the server's error for the ATIVO condition; the dataset stays
            // closed.
            EXPECT_EQ(messages_.size(), 1);
            EXPECT_FALSE(dialog_->cdsMain->active());
            dialog_->B_Cancela->click();
        },
        sql);
    EXPECT_TRUE(acted_);
    EXPECT_FALSE(keys.has_value());
}

TEST_F(MultiSelectionDialogTest, tickCommandsWorkOnEveryRowAndKeepTheCursor)
{
    open([&] {
        TClientDataSet& rows = *dialog_->cdsMain;
        const auto ticks = [&] { return column(rows, QStringLiteral("SEL")).join(QString()); };
        rows.setRecNo(4);
        dialog_->b_SelecionarTodos->click();
        // Nine active rows, all ticked, while the cursor stays on record 4.
        EXPECT_EQ(ticks(), QStringLiteral("111111111"));
        EXPECT_EQ(rows.recNo(), 4);
        dialog_->b_DesmarcarTodos->click();
        EXPECT_EQ(ticks(), QStringLiteral("000000000"));
        dialog_->cxGrid1->slotModel()->setTicked(1, true);
        dialog_->b_InverterSelecao->click();
        // Row 1 was the only tick, so inverting clears it and ticks the other eight.
        EXPECT_EQ(ticks(), QStringLiteral("101111111"));
        EXPECT_EQ(rows.recNo(), 4);
        EXPECT_EQ(dialog_->cxGrid1->currentRow(), 4);

        // Matches nothing, so the tick commands below run on an empty grid and must raise no
        // message.
        run({QStringLiteral("Destino"), "=", "RadioIdentico", "NADA"});
        ASSERT_TRUE(rows.isEmpty());
        dialog_->b_SelecionarTodos->click();
        dialog_->b_InverterSelecao->click();
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
        dialog_->B_Cancela->click();
    });
    EXPECT_TRUE(acted_);
}

TEST_F(MultiSelectionDialogTest, theGridBindsNineColumnsBesidesTheTickAndTheActiveFlag)
{
    // SEL, then `columns` copies of sigla named C1 to Cn, then ativo.
    const auto statement = [](int columns) {
        QString sql = QStringLiteral("select 0 SEL");
        for (int i = 1; i <= columns; ++i)
            sql += QStringLiteral(", d.sigla \"C%1\"").arg(i);
        return sql + QStringLiteral(", d.ativo from zelmo_pec.destino_abate d where d.tipo_destino = 'P'");
    };
    open(
        [&] {
            // Nine bound columns plus the tick make ten headings; the column box offers the nine.
            EXPECT_EQ(dialog_->cxGrid1->shownHeadings().size(), 10);
            EXPECT_EQ(dialog_->ComboBox1->count(), 9);
            dialog_->B_Cancela->click();
        },
        statement(9));
    EXPECT_TRUE(acted_);

    // Ten columns: the dialog never shows and returns no keys; the failure text names the limit,
    // no message box is raised, and Sql is reset.
    const auto keys = open([] {}, statement(10));
    EXPECT_FALSE(acted_) << "the dialog opened";
    EXPECT_FALSE(keys.has_value());
    EXPECT_TRUE(dialog_->lastFailure().contains(QStringLiteral("no máximo"))) << dialog_->lastFailure().toStdString();
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
    EXPECT_TRUE(dialog_->parametrosPesquisa.Sql.isEmpty());
}

TEST_F(MultiSelectionDialogTest, aDoubleClickTicksTheRowAndConfirms)
{
    const auto keys = open([&] {
        // Row 2, the description cell of MI.
        const QRect cell = dialog_->cxGrid1->visualRect(dialog_->cxGrid1->slotModel()->index(2, 2));
        // A double click is a click and then the double-click event.
        QTest::mouseClick(dialog_->cxGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(dialog_->cxGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_EQ(keys, QStringList{"MI"});
}

TEST_F(MultiSelectionDialogTest, keysSearchConfirmAndCancel)
{
    const auto keys = open([&] {
        activate(*dialog_);
        QLineEdit& box = *dialog_->Word_Search;
        EXPECT_TRUE(box.hasFocus()) << "the search box has the focus when the dialog opens";
        EXPECT_FALSE(dialog_->B_Localiza->isEnabled());

        // Enter in the box searches; with several rows left the focus stays.
        QTest::keyClicks(&box, "a");
        // Typing a character enables the search button, which starts disabled with the empty box.
        EXPECT_TRUE(dialog_->B_Localiza->isEnabled());
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_TRUE(dialog_->isVisible());
        // Descriptions containing an "a": all active rows but CEM ("Cemitério Velho").
        EXPECT_EQ(listed(), (QStringList{"UE", "CHN", "MI", "AGU", "BAR", "PCT", "SUB", "SBX"}));
        EXPECT_TRUE(box.hasFocus());

        // None left: the focus goes to the grid.
        QTest::keyClicks(&box, "zz");
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_TRUE(listed().isEmpty());
        EXPECT_TRUE(dialog_->cxGrid1->hasFocus());

        // F3 searches an empty text too.
        box.clear();
        QTest::keyClick(dialog_->cxGrid1, Qt::Key_F3);
        EXPECT_EQ(listed(), kActive);

        // Enter in the grid confirms.
        dialog_->cxGrid1->setFocus();
        // Row 1 is CHN, so Enter in the grid confirms CHN.
        dialog_->cxGrid1->slotModel()->setTicked(1, true);
        QTest::keyClick(dialog_->cxGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(keys, QStringList{"CHN"});
}

TEST_F(MultiSelectionDialogTest, withoutMultiSelectionTheKeyIsTheCurrentRowsFirstColumn)
{
    const QString sql = QStringLiteral(
        "select d.sigla \"Destino\", d.descricao \"Descrição\", d.ativo from zelmo_pec.destino_abate d "
        "where d.tipo_destino = 'P' order by prioridade");
    // Multi-selection stays off, so the statement needs no SEL column and the key is the first
    // column of the current row.
    dialog_->parametrosPesquisa.Sql = sql;
    std::optional<QStringList> keys;
    {
        WhileOpen whileOpen(*dialog_, [&] {
            EXPECT_TRUE(dialog_->cxGrid1->isColumnHidden(TF_PesquisaGlobal7Report::kTickSlot));
            EXPECT_TRUE(dialog_->pnlMultiplasSelecao->isHidden());
            EXPECT_EQ(dialog_->cxGrid1->shownHeadings(), (QStringList{"Destino", "Descrição"}));
            // Record 2 is MI.
            dialog_->cdsMain->setRecNo(2);
            dialog_->B_OK->click();
        });
        keys = dialog_->Open();
    }
    EXPECT_EQ(keys, QStringList{"MI"});

    dialog_->parametrosPesquisa.Sql = sql;
    {
        WhileOpen whileOpen(*dialog_, [&] {
            run({QStringLiteral("Destino"), "=", "RadioIdentico", "NADA"});
            dialog_->B_OK->click();
        });
        keys = dialog_->Open();
    }
    // With no current row the key is one empty string, not an empty list.
    EXPECT_EQ(keys, QStringList{QString()}) << "OK on an empty grid";
}

} // namespace
