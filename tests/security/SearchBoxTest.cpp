// The search box of the multi-selection dialog, typed into as a user does,
// over the destinations pick list: every text of the injection corpus,
// searched with "Contendo" and with "=", finds no row (no code or
// description holds it), the canary stays, and a plain search still finds
// its row afterwards.
#include "ClientDataSet.h"
#include "Field.h"
#include "GlobalLibrary.h"
#include "InjectionCorpus.h"
#include "MessageBoxes.h"
#include "PesquisaGlobal7Report.h"
#include "PickListQueries.h"
#include "PrintQString.h"
#include "SecurityScenario.h"
#include "SpeedButton.h"
#include "WidgetTesting.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace r08::test::security {

namespace {

class SearchBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Global_Library = &library_;
        Scenario::get().configure(*library_.DBXConnection);
        library_.DBXConnection->open();
        previousSink_ = setMessageSink([this](MessageKind, const QString& text) { messages_ << text; });
        dialog_ = std::make_unique<TF_PesquisaGlobal7Report>(nullptr, library_.DBXConnection);
    }

    void TearDown() override
    {
        dialog_.reset();
        setMessageSink(std::move(previousSink_));
        Global_Library = nullptr;
        EXPECT_EQ(Scenario::get().canary(), Scenario::intactCanary());
    }

    // The codes a search of `text` in `column` lists, or the one row it
    // confirmed by itself.
    QStringList found(const QString& column, const QString& operador, const QString& text)
    {
        QStringList rows;
        // The box keeps its text from one opening to the next, and an
        // opening with text in it searches at once: each starts empty here.
        dialog_->Word_Search->clear();
        dialog_->parametrosPesquisa.Sql = pick_list_sql::destinos();
        dialog_->parametrosPesquisa.utilizaMultiplasSelecao = true;
        WhileOpen whileOpen(*dialog_, [&] {
            dialog_->ComboBox1->setCurrentText(column);
            dialog_->ComboBox2->setCurrentText(operador);
            dialog_->Word_Search->setText(text);
            dialog_->Pesquisar1->trigger();

            if (!dialog_->isVisible())
                return;
            // A refused search leaves no rows open.
            if (dialog_->cdsMain->active())
                for (dialog_->cdsMain->first(); !dialog_->cdsMain->eof(); dialog_->cdsMain->next())
                rows << dialog_->cdsMain->fieldByName(QStringLiteral("Destino")).asString();
            dialog_->B_Cancela->click();
        });
        const auto keys = dialog_->Open();
        return keys ? *keys : rows;
    }

    TGlobal_Library library_;
    std::unique_ptr<TF_PesquisaGlobal7Report> dialog_;
    QStringList messages_;
    MessageSink previousSink_;
};

} // namespace

TEST_F(SearchBoxTest, TypedTextIsSearchedAsTheTextItIs)
{
    for (const HostileText& hostile : injectionCorpus()) {
        for (const auto& [column, operador] : {std::pair{"Descrição", "Contendo"}, std::pair{"Destino", "="}}) {
            messages_.clear();
            EXPECT_EQ(found(column, operador, hostile.text), QStringList()) << hostile.what << ", " << operador;
            // Only a text no server text can hold is refused, and it says so.
            if (hostile.text.contains(QChar(u'\0')))
                EXPECT_TRUE(messages_.join(u'\n').contains("caractere nulo")) << messages_.join(u'\n').toStdString();
            else
                EXPECT_TRUE(messages_.isEmpty()) << hostile.what << ": " << messages_.join(u'\n').toStdString();
        }
    }
    EXPECT_EQ(found("Descrição", "Contendo", "china"), QStringList{"CHN"}) << "a plain search still works";
}

} // namespace r08::test::security
