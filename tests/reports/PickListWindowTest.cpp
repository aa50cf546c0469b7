// The report window's pick lists over the fixture's day: the codes a memo
// holds are not offered again, picked codes are appended in order, the lot
// list needs a date, and a line that is not a number stops the pick before
// the dialog opens.
#include "ClientDataSet.h"
#include "DateEdit.h"
#include "GridSlotModel.h"
#include "PesquisaGlobal7Report.h"
#include "ReportWindow.h"
#include "SelectionGrid.h"
#include "SessionWork.h"
#include "SpeedButton.h"
#include "TestDatabase.h"
#include "WidgetTesting.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace r08::test {

namespace {

class PickListWindowTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        dialog_ = std::make_unique<TF_PesquisaGlobal7Report>();
        F_PesquisaGlobal7Report = dialog_.get();
        setFilters({});
    }

    void TearDown() override
    {
        dialog_.reset();
        ReportWindowTest::TearDown();
    }

    // Clicks a pick button and acts on the dialog once it is on screen;
    // listed_ gets the codes it listed, acted_ whether it was on screen.
    void pick(TSpeedButton* button, std::function<void()> act = {})
    {
        listed_.clear();
        WhileOpen whileOpen(*dialog_, [&] {
            const GridSlotModel& grid = *dialog_->cxGrid1->slotModel();
            for (int row = 0; row < grid.rowCount(); ++row)
                listed_ << grid.cellText(row, 1);
            if (act)
                act();
            else
                dialog_->B_Cancela->click();
        });
        button->click();
        acted_ = whileOpen.acted();
    }

    void tickAllAndConfirm()
    {
        dialog_->b_SelecionarTodos->click();
        dialog_->B_OK->click();
    }

    std::unique_ptr<TF_PesquisaGlobal7Report> dialog_;
    QStringList listed_;
    bool acted_ = false;
};

TEST_F(PickListWindowTest, destinationsInTheMemoAreNotOfferedAndPickedOnesFollowThem)
{
    window_->edtDestinos->setPlainText(QStringLiteral("CHN"));
    window_->lblDestinos->setText(QStringLiteral("<Todas>"));
    pick(window_->b_pesquisaDestino, [&] { tickAllAndConfirm(); });
    EXPECT_EQ(listed_, (QStringList{"UE", "MI"}));
    EXPECT_EQ(window_->edtDestinos->toPlainText(), QStringLiteral("CHN\nUE\nMI"));
    EXPECT_EQ(window_->focusWidget(), window_->edtDestinos);
    EXPECT_EQ(window_->lblDestinos->text(), QString());
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
}

TEST_F(PickListWindowTest, chambersOfTheDayAreOfferedAndTheOnlyOneLeftIsAddedAtOnce)
{
    pick(window_->btnCamara, [&] {
        dialog_->cxGrid1->slotModel()->setTicked(1, true);
        dialog_->B_OK->click();
    });
    EXPECT_EQ(listed_, (QStringList{"3", "7"}));
    EXPECT_EQ(window_->edtCamara->toPlainText(), QStringLiteral("7"));

    // F3 in the memo, Shift held: chamber 7 is in the memo, so 3 is the only
    // one left, and it is added without the user doing anything.
    window_->edtCamara->setPlainText(QStringLiteral("7\n"));
    WhileOpen whileOpen(*dialog_, [&] { dialog_->B_Cancela->click(); });
    QTest::keyClick(window_->edtCamara, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_FALSE(whileOpen.acted());
    EXPECT_EQ(window_->edtCamara->toPlainText(), QStringLiteral("7\n3"));
    EXPECT_EQ(window_->txtCamara->text(), QString());
    EXPECT_EQ(staged(1), QStringList{"7"}) << "the pick leaves the memo's codes as they were staged";
}

TEST_F(PickListWindowTest, lotsOfTheDayWithOwnerAndPropertyAndCancelChangesNothing)
{
    window_->edtLote->setPlainText(QStringLiteral("1"));
    pick(window_->btnLote, [&] {
        EXPECT_EQ(dialog_->cxGrid1->shownHeadings(), (QStringList{"", "Sequência", "Propriedade Rural"}));
        EXPECT_TRUE(dialog_->pnlAtivo->isHidden()) << "lots have no active flag";
        dialog_->B_Cancela->click();
    });
    EXPECT_EQ(listed_, (QStringList{"2", "5"}));
    EXPECT_EQ(window_->edtLote->toPlainText(), QStringLiteral("1"));

    pick(window_->btnLote, [&] { tickAllAndConfirm(); });
    EXPECT_EQ(window_->edtLote->toPlainText(), QStringLiteral("1\n2\n5"));
}

// A pick edits the memo as the user would: the codes go after the last line
// with the caret after them, and one undo takes the whole pick back.
TEST_F(PickListWindowTest, aPickLeavesTheCaretAfterItAndIsUndoneInOneStep)
{
    QPlainTextEdit* memo = window_->edtLote;
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("1"));
    pick(window_->btnLote, [&] { tickAllAndConfirm(); });
    ASSERT_EQ(memo->toPlainText(), QStringLiteral("1\n2\n5"));
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1"));

    pick(window_->btnLote, [&] { tickAllAndConfirm(); });
    ASSERT_EQ(memo->toPlainText(), QStringLiteral("1\n2\n5"));
    QTest::keyClicks(memo, QStringLiteral("5"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1\n2\n55"));
}

TEST_F(PickListWindowTest, confirmingWithNothingTickedAppendsNothingButRefreshesTheLabel)
{
    ASSERT_EQ(window_->txtLote->text(), QStringLiteral("<Todas>"));
    pick(window_->btnLote, [&] { dialog_->B_OK->click(); });
    EXPECT_EQ(listed_, (QStringList{"1", "2", "5"}));
    EXPECT_EQ(window_->edtLote->toPlainText(), QString());
    EXPECT_EQ(window_->focusWidget(), window_->edtLote);
    EXPECT_EQ(window_->txtLote->text(), QStringLiteral("<Todos>"));
}

TEST_F(PickListWindowTest, theLotListNeedsADate)
{
    stage(4, {99});
    window_->cxDateEditDataAbate->clear();
    pick(window_->btnLote);
    EXPECT_FALSE(acted_);
    EXPECT_EQ(messages_, QStringList{"Atenção! Informe a Data do Abate antes de informar o Lote. "});
    EXPECT_EQ(staged(4), QStringList{"99"});

    // The chamber list makes no such check: without a date it lists none.
    pick(window_->btnCamara);
    EXPECT_TRUE(acted_);
    EXPECT_TRUE(listed_.isEmpty());
}

TEST_F(PickListWindowTest, aLineThatIsNotANumberStopsThePickBeforeTheDialogOpens)
{
    struct Case {
        QPlainTextEdit* memo;
        TSpeedButton* button;
        int chave;
        QString lines;
        QString named;
    };
    const Case cases[] = {
        {window_->edtCamara, window_->btnCamara, 1, QStringLiteral("3\n7 "), QStringLiteral("'7 '")},
        {window_->edtLote, window_->btnLote, 4, QStringLiteral("x\n1"), QStringLiteral("'x'")},
    };
    for (const Case& c : cases) {
        messages_.clear();
        stage(c.chave, {99});
        c.memo->setPlainText(c.lines);
        pick(c.button);
        EXPECT_FALSE(acted_) << c.lines.toStdString();
        ASSERT_EQ(messages_.size(), 1) << c.lines.toStdString();
        EXPECT_TRUE(messages_.first().contains(c.named)) << messages_.first().toStdString();
        EXPECT_EQ(staged(c.chave), QStringList{"99"}) << "nothing staged half-way";
        EXPECT_EQ(c.memo->toPlainText(), c.lines);
    }
}

TEST_F(PickListWindowTest, aSessionTheServerDroppedComesBackForThePick)
{
    window_->edtCamara->setPlainText(QStringLiteral("3"));
    fixtureDatabase().execAsAdmin(
        QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                       "WHERE datname = current_database() AND usename = '%1' AND pid <> pg_backend_pid()")
            .arg(TestDatabase::loginUser()));
    pick(window_->btnCamara);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
    EXPECT_EQ(window_->edtCamara->toPlainText(), QStringLiteral("3\n7")) << "chamber 3 staged in the new session";
}

TEST_F(PickListWindowTest, noPickWhileAnotherWindowsRunHoldsTheSession)
{
    stage(1, {99});
    QWidget otherWindow;
    {
        const SessionWork otherRun(&otherWindow);
        pick(window_->btnCamara);
    }
    EXPECT_FALSE(acted_);
    EXPECT_EQ(messages_, QStringList{SessionWork::busyMessage()});
    EXPECT_EQ(staged(1), QStringList{"99"});
}

} // namespace

} // namespace r08::test
