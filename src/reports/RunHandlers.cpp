// The report window's run (both tool-bar buttons) and the handlers that
// adjust the report while it prints.
#include "RMapeamentoCamaraResfriamentoV6.h"

#include "ClientDataSet.h"
#include "CompanyLogo.h"
#include "Connection.h"
#include "DateEdit.h"
#include "DBLookupComboBox.h"
#include "Error.h"
#include "Field.h"
#include "MemoStaging.h"
#include "MessageBoxes.h"
#include "ReportDataSets.h"
#include "ReportLayout.h"
#include "ReportRun.h"
#include "SessionWork.h"
#include "SpeedButton.h"
#include "StagingKeys.h"
#include "StagingTable.h"
#include "TppBand.h"
#include "TppDBText.h"
#include "TppGroup.h"
#include "TppImage.h"
#include "TppLabel.h"
#include "TppRegion.h"
#include "TppReport.h"
#include "TppShape.h"
#include "TppSubReport.h"
#include "TppSystemVariable.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace r08 {

namespace {

const QString kNadaEncontrado = QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! ");
const QString kStagingLost = QStringLiteral(
    "A conexão com o banco de dados foi perdida depois que este relatório foi gerado, e com ela os filtros "
    "que ele usa: feche a visualização e gere o relatório de novo (Visualiza ou Imprime).");

} // namespace

void TF_RMapeamentoCamaraResfriamentoV6::bindReportEvents()
{
    ppRel->setBeforePrint([this](QObject* sender) { ppRelBeforePrint(sender); });
    Layout->ppHeaderBand2->setBeforePrint([this](QObject* sender) { ppHeaderBand2BeforePrint(sender); });
    Layout->ppGroupHeaderBand2->setBeforePrint(
        [this](QObject* sender) { ppGroupHeaderBand2BeforePrint(sender); });
    Layout->ppDetailBand3->setBeforePrint([this](QObject* sender) { ppDetailBand3BeforePrint(sender); });
    Layout->ppDetailBand6->setBeforePrint([this](QObject* sender) { ppDetailBand6BeforePrint(sender); });
    Layout->ppSummaryBand4->setBeforePrint([this](QObject* sender) { ppSummaryBand4BeforePrint(sender); });
    Layout->ppSummaryBand5->setBeforePrint([this](QObject* sender) { ppSummaryBand5BeforePrint(sender); });
    // What a generation asked the server for and did not read (it was
    // cancelled, or failed) is dropped when it is over.
    connect(ppRel, &TppReport::runStarted, this, [this](ReportRun* run) {
        const auto over = [this] { DataSets->endGeneration(); };
        connect(run, &ReportRun::finished, this, over);
        connect(run, &QObject::destroyed, this, over);
    });
}

void TF_RMapeamentoCamaraResfriamentoV6::B_VisualizaClick(QObject* Sender)
{
    TCF_Print_Form7::B_VisualizaClick(Sender);
    // Held until the preview closes: a print started from it reads the
    // staging rows of this run.
    const SessionWork work(this);
    requireLineAndDate();
    restoreLostSession();
    CarregaFiltroProcedencia();
    CarregaFiltroLote();
    vidCamara.reset();
    Layout->ppRegionAssinatura->setVisible(chkExibirAssinatura->isChecked());
    const std::vector<int> camaras = stageChambers();

    ReportRunParameters run;
    run.idLinhaProducao = DBLookupComboBoxLinha->keyValue().toDouble();
    run.dataAbate = cxDateEditDataAbate->date();
    run.filtrarProcedencia = filtrarProcedencia;
    run.filtrarLote = filtrarLote;
    DataSets->openMain(run);
    if (DataSets->cds_Relatorio->isEmpty()) {
        showMessage(this, MessageKind::Information, kNadaEncontrado);
        return;
    }
    DataSets->setUpSummary(sqlResumoOriginal, camaras, run);
    showSwitchedRegions();
    runsOnStaging_ = 0;
    stagingSession_ = connection_->sessionNumber();
    output(Sender);
}

// The queries need both; without them the report would silently cover
// nothing (or line 0), so the run names what is missing before staging.
void TF_RMapeamentoCamaraResfriamentoV6::requireLineAndDate() const
{
    if (DBLookupComboBoxLinha->keyValue().isNull())
        throw Error(QStringLiteral("Informe a Linha Produção."));
    if (cxDateEditDataAbate->isEmpty())
        throw Error(QStringLiteral("Informe a Data do Abate."));
    if (!cxDateEditDataAbate->date().isValid())
        throw Error(QStringLiteral("Data do Abate inválida: %1").arg(cxDateEditDataAbate->displayText()));
}

// Key 1: the chamber codes typed, as integers; a line that is not one ends
// the run with an error naming it, before any dataset is reopened.
std::vector<int> TF_RMapeamentoCamaraResfriamentoV6::stageChambers()
{
    std::vector<int> codes;
    stageMemoLines(connection_, staging_key::kCamaras, *edtCamara, MemoLineKind::Integer,
                   [&codes](const QString&, const QVariant& code) { codes.push_back(code.toInt()); });
    return codes;
}

void TF_RMapeamentoCamaraResfriamentoV6::showSwitchedRegions()
{
    const bool conformePara = chkExibirConformePara->isChecked();
    Layout->ppRegionConformePara->setVisible(conformePara);
    Layout->ppRegionDadosConformePara->setVisible(conformePara);
    Layout->ppRegionTotalPorLote->setVisible(conformePara);
    Layout->ppRegionResumoConformePara->setVisible(conformePara);
    Layout->ppRegionResumoDadosConformePara->setVisible(conformePara);
    Layout->ppRegionResumoTotalConformePara->setVisible(conformePara);
    Layout->ppSubReport3->setVisible(conformePara);
}

void TF_RMapeamentoCamaraResfriamentoV6::output(QObject* Sender)
{
    if (Sender == B_Visualiza) {
        ppRel->setDeviceType(TppReport::dtScreen);
        Preview(Sender, *ppRel);
    }
    if (Sender == B_Imprime) {
        ppRel->setDeviceType(TppReport::dtPrinter);
        Print(Sender, *ppRel);
    }
}

// The first generation on staged filters follows their staging at once; a
// later one (a print from the preview) reads them again, and finds them
// only if the session that staged them still lives. A lost one cannot be
// restored from here: a new session (this window's, or one another window
// reconnected meanwhile) holds none of them, and the print would show other
// rows than the preview.
void TF_RMapeamentoCamaraResfriamentoV6::requireStagedSession()
{
    if (runsOnStaging_++ == 0)
        return;
    if (connection_->sessionNumber() != stagingSession_ || !connection_->sessionAlive())
        throw Error(kStagingLost);
}

// The logo is read once in the life of the window (a failure included:
// the report then prints without it); the captions follow the run.
void TF_RMapeamentoCamaraResfriamentoV6::ppRelBeforePrint(QObject*)
{
    requireStagedSession();
    if (Layout->ppImage2->visible() && !logoRead_) {
        logoRead_ = true;
        Layout->ppImage2->setPicture(GetLogotipoEmpresa(connection_));
    }
    Layout->setFilterCaptions(listaProcedenciaFiltro, listaLoteFiltro);
    Layout->setCountCaption(considerar_carcaca_A_AB != 0);
    listedCamara_.reset();
    DataSets->beginGeneration();
}

void TF_RMapeamentoCamaraResfriamentoV6::ppHeaderBand2BeforePrint(QObject*)
{
    Layout->ppSystemVariable2->setVisible(ImprimiDataEmissao);
    Layout->ppLabel40->setVisible(ImprimiDataEmissao);
}

// Loads the chamber's lots and sides once: a header reprinted on a
// continuation page, or the chamber's next row, finds them loaded (and only
// lets what was sent to the server for the next chambers go on).
void TF_RMapeamentoCamaraResfriamentoV6::ppGroupHeaderBand2BeforePrint(QObject*)
{
    TClientDataSet& chambers = *DataSets->cds_Relatorio;
    if (chambers.fieldByName(QStringLiteral("ID_CAMARA")).asInteger() == vidCamara) {
        DataSets->chamberContinues();
        return;
    }
    Q_EMIT chamberLoading(chambers.fieldByName(QStringLiteral("CAMARA")).asString());
    DataSets->openChamber(vidCamara);
}

// A chamber can come in several rows (two closing records for the day, lots
// of two dates): its sides are listed under its header once, not once per
// row, or the list would show each carcass twice under one count.
void TF_RMapeamentoCamaraResfriamentoV6::ppDetailBand3BeforePrint(QObject*)
{
    const int camara = DataSets->cds_Relatorio->fieldByName(QStringLiteral("ID_CAMARA")).asInteger();
    Layout->ppDetailBand3->setVisible(camara != listedCamara_);
    listedCamara_ = camara;
}

// A carcass sent to rendering shows its reason white on red.
void TF_RMapeamentoCamaraResfriamentoV6::ppDetailBand6BeforePrint(QObject*)
{
    Layout->markRenderingRow(DataSets->cds_classificado->fieldByName(QStringLiteral("GRAXARIA")).asFloat() == 1.0);
}

// The summary's rows are first read here, when the report reaches them, so
// that the first page does not wait for the summary's query. A server error
// opening it ends the generation as an error in any band does: nothing is
// printed or previewed, and the next run starts afresh.
void TF_RMapeamentoCamaraResfriamentoV6::ppSummaryBand4BeforePrint(QObject*) { DataSets->openSummary(); }

void TF_RMapeamentoCamaraResfriamentoV6::ppSummaryBand5BeforePrint(QObject*) { DataSets->openLegends(); }

} // namespace r08
