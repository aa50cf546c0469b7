/*
 * Builds a RunDescription from the report window's controls and the printed pages. The title comes
 * from the window, the author from the connection's User_Name parameter, and the creator is "R08 "
 * plus the compiled module version. The entries are label and value pairs in a fixed order, read
 * from the controls as they stand when this is called.
 */
#include "RunDescriber.h"

#include "DBLookupComboBox.h"
#include "DateEdit.h"
#include "GlobalLibrary.h"
#include "MemoLines.h"
#include "PageModel.h"
#include "RMapeamentoCamaraResfriamentoV6.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace r08 {

namespace {

QString yesNo(const QCheckBox& box) { return box.isChecked() ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// All of a memo's lines go into one entry, separated by newlines, rather than one entry per line.
QString lines(const QPlainTextEdit& memo) { return memoLines(memo).join(u'\n'); }

// Empty when no line is chosen; otherwise the key and the shown text, so key 2 showing "Linha A"
// gives "2 - Linha A".
QString productionLine(const TF_RMapeamentoCamaraResfriamentoV6& window)
{
    const QVariant id = window.DBLookupComboBoxLinha->keyValue();
    if (id.isNull())
        return {};
    return QStringLiteral("%1 - %2").arg(id.toString(), window.DBLookupComboBoxLinha->currentText());
}

QString databaseUser() { return Global_Library->DBXConnection->params().value(QStringLiteral("User_Name")); }

} // namespace

RunDescription describeRun(const TF_RMapeamentoCamaraResfriamentoV6& window, const PageModel& pages)
{
    const QString version = QStringLiteral(R08_MODULE_VERSION);
    RunDescription run;
    run.title = window.windowTitle();
    run.author = databaseUser();
    run.creator = QStringLiteral("R08 ") + version;
    // The two checkboxes are labelled with their own captions. The company number is written with
    // 'g' and 15 significant digits, so a whole code such as 12 prints as "12".
    run.entries = {
        {QStringLiteral("Linha Produção"), productionLine(window)},
        {QStringLiteral("Data do Abate"), window.cxDateEditDataAbate->displayText()},
        {QStringLiteral("Habilitação"), lines(*window.edtDestinos)},
        {QStringLiteral("Lote"), lines(*window.edtLote)},
        {QStringLiteral("Câmara"), lines(*window.edtCamara)},
        {window.chkExibirConformePara->text(), yesNo(*window.chkExibirConformePara)},
        {window.chkExibirAssinatura->text(), yesNo(*window.chkExibirAssinatura)},
        {QStringLiteral("Empresa"), QString::number(Global_Library->currentCompany(), 'g', 15)},
        {QStringLiteral("Usuário"), run.author},
        {QStringLiteral("Emissão"), pages.printDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
        {QStringLiteral("Versão do módulo"), version},
        {QStringLiteral("Páginas"), QString::number(pages.pageCount())},
    };
    return run;
}

} // namespace r08
