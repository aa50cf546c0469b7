#pragma once

#include "GlobalLibrary.h"
#include "MessageBoxes.h"

#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

class QDialog;

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace r08 {
class TDataSet;
}

namespace r08::test {

// The destinations the search tests look through: kind 'P' ones with
// accents, quotes, a backslash, a percent sign, an underscore, and two
// inactive ones; one of kind 'C' that no statement lists.
//
//   UE  União Européia   1      AGU Fazenda D'Água   5      SUB Sub_Linha        8
//   CHN China            2      BAR Barra\Invertida  6      RUS Rússia (inactive) 9
//   MI  Mercado Interno  3      PCT Cem% Natural     7      CEM Cemitério Velho 10
//   HIL Cota Hilton (inactive) 4                           SBX Subalterno      11
//
// The statement the destination pick list runs over them (without leaving
// out the staged ones): SEL, "Destino", "Descrição", ATIVO.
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

// Acts on a dialog from inside its modal loop, once it is on screen (after
// its show handler). An action that leaves the dialog open fails the test
// and cancels the dialog, so that no test can hang on it.
class WhileOpen {
public:
    WhileOpen(QDialog& dialog, std::function<void()> act);
    // Whether the dialog was on screen when the action was due.
    bool acted() const { return acted_; }

private:
    QTimer timer_;
    bool acted_ = false;
};

// Makes the dialog the active window, so that its shortcuts take keys.
void activate(QDialog& dialog);

// A column of every row of an open dataset, as text.
QStringList column(const TDataSet& dataSet, const QString& name);

} // namespace r08::test
