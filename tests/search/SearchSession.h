#pragma once

#include "GlobalLibrary.h"
#include "MessageBoxes.h"
#include "PrintQString.h"
#include "WidgetTesting.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace r08 {
class TDataSet;
}

namespace r08::test {

// The destinations the search tests look through (kind 'P', by priority):
// UE "União Européia", CHN "China", MI "Mercado Interno", HIL "Cota
// Hilton" (inactive), AGU "Fazenda D'Água", BAR "Barra\Invertida", PCT
// "Cem% Natural", SUB "Sub_Linha", RUS "Rússia" (inactive), CEM "Cemitério
// Velho", SBX "Subalterno"; and EUA, of kind 'C', which no statement lists.
//
// kDestinos is the statement the destination pick list runs over them
// (without leaving out staged ones): SEL, "Destino", "Descrição", ATIVO.
extern const QString kDestinos;

// A test that runs as the module runs: the shared data module with its main
// connection open on the search tests' database, and the message boxes
// caught (messages_) instead of shown.
class SearchSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TGlobal_Library library_;
    QStringList messages_;

private:
    MessageSink previousSink_;
};

// A column of every row of an open dataset, as text.
QStringList column(const TDataSet& dataSet, const QString& name);

} // namespace r08::test
