#include "RMapeamentoCamaraResfriamentoV6.h"

#include "ClientDataSet.h"
#include "DataSetProvider.h"
#include "DataSource.h"
#include "DateEdit.h"
#include "DBLookupComboBox.h"
#include "ErrorBox.h"
#include "Field.h"
#include "FormStyle.h"
#include "GlobalLibrary.h"
#include "Glyphs.h"
#include "MemoLines.h"
#include "MemoStaging.h"
#include "PrintDialogDestination.h"
#include "Query.h"
#include "ReportDataSets.h"
#include "ReportLayout.h"
#include "ReportQueries.h"
#include "RunDescriber.h"
#include "SpeedButton.h"
#include "StagingKeys.h"
#include "StagingTable.h"
#include "TppReport.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace r08 {

TF_RMapeamentoCamaraResfriamentoV6* F_RMapeamentoCamaraResfriamentoV6 = nullptr;

namespace {

const QString kTodas = QStringLiteral("<Todas>");
const QString kTodos = QStringLiteral("<Todos>");
constexpr int kGlyphSize = 11;
constexpr int kMemoLeft = 115;
constexpr int kMemoWidth = 81;
constexpr int kMemoHeight = 72;

// A caption right-aligned against its field. The designed box is measured
// for the designed font; the label reaches to the window's left edge so that
// a wider font does not cut the caption's start.
QLabel* fieldLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(0, top, left + width, 13);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

} // namespace

TF_RMapeamentoCamaraResfriamentoV6::TF_RMapeamentoCamaraResfriamentoV6(QWidget* parent)
    : TCF_Print_Form7(parent)
    , connection_(Global_Library->DBXConnection)
{
    setObjectName(QStringLiteral("F_RMapeamentoCamaraResfriamentoV6"));
    setWindowTitle(QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento"));
    setClientSize(508, 435);
    buildLineChain();
    buildFilterPanel();
    DataSets = new ReportDataSets(connection_, this);
    // The summary and the legends are read on a session of their own while
    // the main one serves the chambers' rows.
    DataSets->setSecondSession([] { return Global_Library->openSecondSession(); });
    Layout = new ReportLayout({DataSets->DS_Relatorio, DataSets->DS_Classificado, DataSets->Ds_Resumo,
                               DataSets->ds_lotes, DataSets->DS_LEgenda, DataSets->DS_LegendaAnomallias,
                               DataSets->ds_ConformePara},
                              this);
    ppRel = Layout->ppRel;
    ppRel->setPrintDestination(std::make_shared<PrintDialogDestination>(this));
    ppRel->setRunDescriber([this](const PageModel& pages) { return describeRun(*this, pages); });
    bindReportEvents();
    // One handler serves both buttons; the guard of the printable window
    // wraps it.
    EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = EventoVisualizaFilho;
}

TF_RMapeamentoCamaraResfriamentoV6::~TF_RMapeamentoCamaraResfriamentoV6()
{
    if (F_RMapeamentoCamaraResfriamentoV6 == this)
        F_RMapeamentoCamaraResfriamentoV6 = nullptr;
}

void TF_RMapeamentoCamaraResfriamentoV6::buildLineChain()
{
    Q_LinhaProducao = new TFDQuery(this, connection_);
    Q_LinhaProducao->setObjectName(QStringLiteral("Q_LinhaProducao"));
    Q_LinhaProducao->sql().setText(report_sql::linhaProducao());
    dsp_LinhaProducao = new TDataSetProvider(this);
    dsp_LinhaProducao->setObjectName(QStringLiteral("dsp_LinhaProducao"));
    dsp_LinhaProducao->setDataSet(Q_LinhaProducao);
    cds_LinhaProducao = new TClientDataSet(this);
    cds_LinhaProducao->setObjectName(QStringLiteral("cds_LinhaProducao"));
    cds_LinhaProducao->setProviderName(dsp_LinhaProducao->objectName());
    cds_LinhaProducao->setProvider(dsp_LinhaProducao);
    ds_LinhaProducao = new TDataSource(this, cds_LinhaProducao);
    ds_LinhaProducao->setObjectName(QStringLiteral("ds_LinhaProducao"));
}

void TF_RMapeamentoCamaraResfriamentoV6::buildFilterPanel()
{
    Label1 = fieldLabel(this, "Label1", QStringLiteral("Linha Produção"), 36, 77, 75);
    DBLookupComboBoxLinha = new TDBLookupComboBox(this);
    DBLookupComboBoxLinha->setObjectName(QStringLiteral("DBLookupComboBoxLinha"));
    DBLookupComboBoxLinha->setGeometry(115, 74, 353, 21);
    DBLookupComboBoxLinha->setKeyField(QStringLiteral("ID_LINHA_PRODUCAO"));
    DBLookupComboBoxLinha->setListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBoxLinha->setListSource(ds_LinhaProducao);
    DBLookupComboBoxLinha->OnCloseUp = [this](QObject* sender) { DBLookupComboBoxLinhaCloseUp(sender); };

    Label2 = fieldLabel(this, "Label2", QStringLiteral("Data do Abate"), 42, 104, 69);
    cxDateEditDataAbate = new TDateEdit(this);
    cxDateEditDataAbate->setObjectName(QStringLiteral("cxDateEditDataAbate"));
    cxDateEditDataAbate->setGeometry(115, 100, 105, 21);

    lblDestino = fieldLabel(this, "lblDestino", QStringLiteral("Habilitação"), 58, 126, 53);
    edtDestinos = addMemo("edtDestinos", 126);
    b_pesquisaDestino = addPickButton("b_pesquisaDestino", 198, 126, 22);
    lblDestinos = addListLabel("lblDestinos", 129);

    lblLote = fieldLabel(this, "lblLote", QStringLiteral("Lote"), 90, 204, 21);
    edtLote = addMemo("edtLote", 203);
    btnLote = addPickButton("btnLote", 198, 203, 23);
    txtLote = addListLabel("txtLote", 206);

    lblCamara = fieldLabel(this, "lblCamara", QStringLiteral("Câmara"), 75, 281, 36);
    edtCamara = addMemo("edtCamara", 280);
    btnCamara = addPickButton("btnCamara", 199, 280, 23);
    txtCamara = addListLabel("txtCamara", 283);

    chkExibirConformePara = new QCheckBox(QStringLiteral("Exibir Conforme Para"), this);
    chkExibirConformePara->setObjectName(QStringLiteral("chkExibirConformePara"));
    chkExibirConformePara->setGeometry(115, 366, 141, 17);
    chkExibirConformePara->setChecked(true);
    chkExibirAssinatura = new QCheckBox(QStringLiteral("Exibir Assinaturas"), this);
    chkExibirAssinatura->setObjectName(QStringLiteral("chkExibirAssinatura"));
    chkExibirAssinatura->setGeometry(115, 391, 121, 17);
    chkExibirAssinatura->setChecked(false);

    setTabOrder(DBLookupComboBoxLinha, cxDateEditDataAbate);
    setTabOrder(cxDateEditDataAbate, edtDestinos);
    setTabOrder(edtDestinos, edtLote);
    setTabOrder(edtLote, edtCamara);
    setTabOrder(edtCamara, chkExibirConformePara);
    setTabOrder(chkExibirConformePara, chkExibirAssinatura);

    connect(b_pesquisaDestino, &QToolButton::clicked, this,
            [this] { runEventHandler(this, [this] { b_pesquisaDestinoClick(b_pesquisaDestino); }); });
    connect(btnLote, &QToolButton::clicked, this,
            [this] { runEventHandler(this, [this] { btnLoteClick(btnLote); }); });
    connect(btnCamara, &QToolButton::clicked, this,
            [this] { runEventHandler(this, [this] { btnCamaraClick(btnCamara); }); });
}

// A memo for one code per line: Enter moves on (the base window's
// keyboard), Ctrl+Enter starts a line; leaving it refreshes its label.
QPlainTextEdit* TF_RMapeamentoCamaraResfriamentoV6::addMemo(const char* name, int top)
{
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QLatin1String(name));
    memo->setGeometry(kMemoLeft, top, kMemoWidth, kMemoHeight);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    memo->installEventFilter(this);
    return memo;
}

TSpeedButton* TF_RMapeamentoCamaraResfriamentoV6::addPickButton(const char* name, int left, int top, int height)
{
    auto* button = new TSpeedButton(QString(), glyphIcon(Glyph::Search, kGlyphSize), this);
    button->setObjectName(QLatin1String(name));
    button->setIconSize(QSize(kGlyphSize, kGlyphSize));
    button->setGeometry(left, top, 23, height);
    return button;
}

QLabel* TF_RMapeamentoCamaraResfriamentoV6::addListLabel(const char* name, int top)
{
    auto* label = new QLabel(kTodas, this);
    label->setObjectName(QLatin1String(name));
    label->setFont(formFont(8, true));
    setTextColor(label, navyColor());
    label->move(223, top);
    label->resize(120, 13);
    return label;
}

// The filters are loaded when the window first shows. A later show event
// (the window restored from minimised, or shown again) must not put the
// date and line back to their defaults, nor take the summary's text, which
// a run has narrowed to its chambers, for the designed one.
void TF_RMapeamentoCamaraResfriamentoV6::showEvent(QShowEvent* event)
{
    TCF_Print_Form7::showEvent(event);
    if (filtersLoaded_)
        return;
    filtersLoaded_ = true;
    runEventHandler(this, [this] { FormShow(this); });
}

// Leaving a memo refreshes its label; F3 opens its pick list (the key is
// not consumed).
bool TF_RMapeamentoCamaraResfriamentoV6::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that leaves with the window (another window, a popup) has
        // not left the memo for another control of this window.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == edtDestinos)
                runEventHandler(this, [this] { edtDestinosExit(edtDestinos); });
            else if (watched == edtLote)
                runEventHandler(this, [this] { edtLoteExit(edtLote); });
            else if (watched == edtCamara)
                runEventHandler(this, [this] { edtCamaraExit(edtCamara); });
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = key->key();
        const Qt::KeyboardModifiers shift = key->modifiers();
        if (watched == edtDestinos)
            runEventHandler(this, [&] { edtDestinosKeyDown(edtDestinos, code, shift); });
        else if (watched == edtLote)
            runEventHandler(this, [&] { edtLoteKeyDown(edtLote, code, shift); });
        else if (watched == edtCamara)
            runEventHandler(this, [&] { edtCamaraKeyDown(edtCamara, code, shift); });
    }
    return TCF_Print_Form7::eventFilter(watched, event);
}

// A session the server dropped since the window last used it (a restart,
// a network failure) comes back at the start of the next thing the user
// does: never in the middle of a run, whose staged rows live in the session.
void TF_RMapeamentoCamaraResfriamentoV6::restoreLostSession()
{
    Global_Library->restoreLostSession();
}

void TF_RMapeamentoCamaraResfriamentoV6::FormShow(QObject*)
{
    restoreLostSession();
    cxDateEditDataAbate->setDate(QDate::currentDate());
    cds_LinhaProducao->open();
    const double firstLine = cds_LinhaProducao->isEmpty()
                                 ? 0.0
                                 : cds_LinhaProducao->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asFloat();
    DBLookupComboBoxLinha->setKeyValue(firstLine);
    sqlResumoOriginal = DataSets->Q_Resumo->sql().text();
    readCompanySwitches(true);
}

void TF_RMapeamentoCamaraResfriamentoV6::DBLookupComboBoxLinhaCloseUp(QObject*)
{
    restoreLostSession();
    readCompanySwitches(false);
}

// The switches of the chosen line's company: the emission date always, the
// per-side classification only when the window is shown. A company without
// parameters reads as 0.
void TF_RMapeamentoCamaraResfriamentoV6::readCompanySwitches(bool withSidesSwitch)
{
    TFDQuery query(nullptr, connection_);
    query.sql().setText(withSidesSwitch ? report_sql::parametrosEmpresa() : report_sql::parametrosDataEmissao());
    const double company = cds_LinhaProducao->isEmpty()
                               ? 0.0
                               : cds_LinhaProducao->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(company);
    query.open();
    const bool found = !query.isEmpty();
    ImprimiDataEmissao = found && query.fieldByName(QStringLiteral("DATA_EMISSAO_RELATORIO")).asFloat() == 1.0;
    if (withSidesSwitch)
        considerar_carcaca_A_AB =
            found ? query.fieldByName(QStringLiteral("UTILIZA_DESCLASSIFICACAO_BANDA")).asInteger() : 0;
}

void TF_RMapeamentoCamaraResfriamentoV6::refreshListLabel(QPlainTextEdit* memo, QLabel* label,
                                                          const QString& whenBlank)
{
    label->setText(isBlankText(memo->toPlainText()) ? whenBlank : QString());
}

void TF_RMapeamentoCamaraResfriamentoV6::edtDestinosExit(QObject*)
{
    refreshListLabel(edtDestinos, lblDestinos, kTodas);
}

void TF_RMapeamentoCamaraResfriamentoV6::edtLoteExit(QObject*) { refreshListLabel(edtLote, txtLote, kTodos); }

void TF_RMapeamentoCamaraResfriamentoV6::edtCamaraExit(QObject*)
{
    refreshListLabel(edtCamara, txtCamara, kTodas);
}

// The header's text of a filter list: the lines as typed, joined by ", ".
QString TF_RMapeamentoCamaraResfriamentoV6::joinedFilterText(const QString& soFar, const QString& line)
{
    return isBlankText(soFar) ? line : soFar + QStringLiteral(", ") + line;
}

// Stages the destinations as typed and names them for the header.
void TF_RMapeamentoCamaraResfriamentoV6::CarregaFiltroProcedencia()
{
    filtrarProcedencia = 0;
    listaProcedenciaFiltro.clear();
    stageMemoLines(connection_, staging_key::kDestinos, *edtDestinos, MemoLineKind::Text,
                   [this](const QString& line, const QVariant&) {
                       filtrarProcedencia = 1;
                       listaProcedenciaFiltro = joinedFilterText(listaProcedenciaFiltro, line);
                   });
    if (isBlankText(listaProcedenciaFiltro))
        listaProcedenciaFiltro = kTodas;
}

// Stages the lots as integers; a line that is not one ends the run
// with an error naming it.
void TF_RMapeamentoCamaraResfriamentoV6::CarregaFiltroLote()
{
    filtrarLote = 0;
    listaLoteFiltro.clear();
    stageMemoLines(connection_, staging_key::kLotes, *edtLote, MemoLineKind::Integer,
                   [this](const QString& line, const QVariant&) {
                       filtrarLote = 1;
                       listaLoteFiltro = joinedFilterText(listaLoteFiltro, line);
                   });
    if (isBlankText(listaLoteFiltro))
        listaLoteFiltro = kTodas;
}

} // namespace r08
