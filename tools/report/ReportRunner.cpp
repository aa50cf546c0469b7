#include "ReportRunner.h"

#include "ArchiveCommands.h"
#include "ArchiveFileJob.h"
#include "AtomicFile.h"
#include "ClientDataSet.h"
#include "CsvText.h"
#include "DBLookupComboBox.h"
#include "DateEdit.h"
#include "Error.h"
#include "Field.h"
#include "GlobalLibrary.h"
#include "JsonWriter.h"
#include "MemoLines.h"
#include "ModuleApplication.h"
#include "PageModel.h"
#include "PesquisaGlobal7Report.h"
#include "PickDriver.h"
#include "PrintDestination.h"
#include "RMapeamentoCamaraResfriamentoV6.h"
#include "ReportRun.h"
#include "ReportDataSets.h"
#include "SettingsText.h"
#include "SpeedButton.h"
#include "TppReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextStream>

#include <functional>
#include <vector>

namespace r08::runner {

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("não foi possível ler %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

void progress(const QString& text)
{
    QTextStream(stderr) << text << '\n';
}

void logMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool platformNote = message.startsWith(QLatin1String("This plugin does not support"))
                              || message.contains(QLatin1String("XDG_RUNTIME_DIR"));
    if (type != QtCriticalMsg && type != QtFatalMsg && platformNote)
        return;
    QTextStream(stderr) << qFormatLogMessage(type, context, message) << '\n';
}

} // namespace

void quietPlatformNotes() { qInstallMessageHandler(logMessage); }

ReportRunner::ReportRunner(RunnerOptions options) : options_(std::move(options))
{
    previousSink_ = setMessageSink([this](MessageKind kind, const QString& text) {
        messages_.push_back({kind, text});
    });
}

ReportRunner::~ReportRunner()
{
    window_.reset();
    setMessageSink(std::move(previousSink_));
}

Outcome ReportRunner::run()
{
    if (!options_.verifyFile.isEmpty()) {
        output_ = verifyArchive(options_.verifyFile);
        return Outcome::Verified;
    }
    if (!options_.fromArchive.isEmpty()) {
        convertArchive(options_);
        return Outcome::Written;
    }
    openFilledWindow();
    if (!options_.pick.isEmpty())
        return pick();
    watchProgress();
    watchDataSets();
    return print();
}

TF_RMapeamentoCamaraResfriamentoV6& ReportRunner::openFilledWindow()
{
    connect();
    openWindow();
    fillFilters();
    return *window_;
}

// As the host: the settings text into the main connection, open (the
// session set-up runs), then the company when one is asked for.
void ReportRunner::connect()
{
    module::ModuleApplication::start();
    module::ModuleApplication::checkReady();
    module::applySettingsText(*Global_Library->DBXConnection, readFile(options_.settingsFile));
    Global_Library->DBXConnection->open();
    if (options_.company)
        Global_Library->SetEmpresa(*options_.company);
}

void ReportRunner::openWindow()
{
    window_ = std::make_unique<TF_RMapeamentoCamaraResfriamentoV6>();
    F_RMapeamentoCamaraResfriamentoV6 = window_.get();
    window_->show();
    QApplication::processEvents();
    failOnErrorMessage();
}

void ReportRunner::fillFilters()
{
    chooseLine();
    typeDate();
    window_->edtDestinos->setPlainText(options_.destinos.join(u'\n'));
    window_->edtLote->setPlainText(options_.lotes.join(u'\n'));
    window_->edtCamara->setPlainText(options_.camaras.join(u'\n'));
    window_->chkExibirConformePara->setChecked(options_.conformePara);
    window_->chkExibirAssinatura->setChecked(options_.assinaturas);
}

// Typed into the date box as a user types it. The box's mask drops what
// does not fit a date ("10/05/20245" keeps "10/05/2024"): a window shows the
// user what it kept, a command line would print another day's report and
// end well, so a date the box does not take whole (blanks around it aside)
// is refused.
void ReportRunner::typeDate()
{
    const QString date = options_.date.trimmed();
    TDateEdit& box = *window_->cxDateEditDataAbate;
    box.setText(date);
    if (!date.isEmpty() && box.text() != date)
        throw Error(QStringLiteral("--date '%1' não é uma data no formato DD/MM/AAAA").arg(options_.date));
}

// Picked from the opened list, as a user does, so that the close-up handler
// re-reads the switches of the line's company.
void ReportRunner::chooseLine()
{
    TClientDataSet& lines = *window_->cds_LinhaProducao;
    const int column = lines.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).index();
    for (int row = 0; row < lines.recordCount(); ++row) {
        if (lines.valueAt(row, column).toDouble() == options_.line) {
            window_->DBLookupComboBoxLinha->pickFromList(row);
            QApplication::processEvents();
            failOnErrorMessage();
            return;
        }
    }
    throw Error(QStringLiteral("a linha de produção %1 não está na lista da janela")
                    .arg(QString::number(options_.line, 'g', 15)));
}

// Each run's progress goes to the log; the pages of a run that ends whole
// are the ones the PDF was printed from.
void ReportRunner::watchProgress()
{
    TppReport* report = window_->ppRel;
    QObject::connect(report, &TppReport::runStarted, report, [this](ReportRun* run) {
        QObject::connect(run, &ReportRun::statusChange, run, [this, run] {
            if (!run->status().isEmpty() && run->status() != lastStatus_)
                progress(run->status());
            lastStatus_ = run->status();
        });
        QObject::connect(run, &ReportRun::finished, run, [this, run] {
            if (run->isWhole())
                printedPages_ = run->pages();
        });
    });
    QObject::connect(window_.get(), &TF_RMapeamentoCamaraResfriamentoV6::chamberLoading, window_.get(),
                     [](const QString& camara) { progress(QStringLiteral("Carregando a câmara %1").arg(camara)); });
}

// Each dataset as it opens, one file per dataset name. A per-chamber dataset
// opens once per chamber: each load is appended to its file, under a first
// column that names the chamber.
void ReportRunner::watchDataSets()
{
    if (options_.dataFolder.isEmpty())
        return;
    if (!QDir().mkpath(options_.dataFolder))
        throw Error(QStringLiteral("não foi possível criar a pasta %1").arg(options_.dataFolder));
    const QDir folder(options_.dataFolder);
    ReportDataSets* sets = window_->DataSets;
    const std::vector<TClientDataSet*> wholeLoads{sets->cds_Relatorio, sets->cds_Resumo, sets->cds_Legenda,
                                                  sets->cds_LegendaAnomalias, sets->cds_ConformePara};
    const std::vector<TClientDataSet*> chamberLoads{sets->cds_lotes, sets->cds_classificado};
    // The folder holds this run's datasets only: a file an earlier run left
    // would pass for one this run opened.
    for (const auto* loads : {&wholeLoads, &chamberLoads})
        for (TClientDataSet* dataSet : *loads)
            QFile::remove(folder.filePath(dataSet->objectName() + QStringLiteral(".csv")));
    // Signals must not be left by an exception: a failure is kept and
    // reported once the run is over.
    const auto guarded = [this](const std::function<void()>& body) {
        try {
            body();
        } catch (const Error& e) {
            if (dataError_.isEmpty())
                dataError_ = e.message();
        }
    };
    for (TClientDataSet* dataSet : wholeLoads) {
        QObject::connect(dataSet, &TDataSet::afterOpen, dataSet, [=, this] {
            guarded([&] {
                AtomicFile::write(folder.filePath(dataSet->objectName() + QStringLiteral(".csv")),
                                  csvText(*dataSet).toUtf8());
            });
        });
    }
    for (TClientDataSet* dataSet : chamberLoads) {
        QObject::connect(dataSet, &TDataSet::afterOpen, dataSet, [=, this] {
            guarded([&] { appendChamberLoad(folder, *dataSet); });
        });
    }
}

void ReportRunner::appendChamberLoad(const QDir& folder, const TClientDataSet& dataSet) const
{
    QFile file(folder.filePath(dataSet.objectName() + QStringLiteral(".csv")));
    const bool first = !file.exists();
    if (!file.open(QIODevice::Append))
        throw Error(QStringLiteral("não foi possível gravar %1: %2").arg(file.fileName(), file.errorString()));
    const QString camara =
        window_->DataSets->cds_Relatorio->fieldByName(QStringLiteral("ID_CAMARA")).asString();
    const QStringList lines = csvText(dataSet).split(u'\n', Qt::SkipEmptyParts);
    QString text;
    for (qsizetype i = first ? 0 : 1; i < lines.size(); ++i)
        text += (i == 0 ? QStringLiteral("ID_CAMARA") : camara) + u',' + lines.at(i) + u'\n';
    if (file.write(text.toUtf8()) < 0)
        throw Error(QStringLiteral("não foi possível gravar %1: %2").arg(file.fileName(), file.errorString()));
}

// The printed output goes to its destination: a PDF file (written whole or
// not at all), a print queue (checked before anything is generated), or the
// archive when nothing else is asked for. An archive asked for besides holds
// the pages that were printed; its file is reserved before they fill.
Outcome ReportRunner::print()
{
    std::unique_ptr<ArchiveFileJob> archive;
    window_->ppRel->setPrintDestination(printedOutput());
    if (!printsOnlyTheArchive() && !options_.archiveFile.isEmpty())
        archive = std::make_unique<ArchiveFileJob>(options_.archiveFile);
    window_->B_Imprime->click();
    QApplication::processEvents();
    failOnErrorMessage();
    if (!dataError_.isEmpty())
        throw Error(dataError_);
    for (const Message& message : messages_)
        if (message.kind == MessageKind::Information)
            return Outcome::NothingFound;
    if (!options_.jsonFile.isEmpty()) {
        if (!printedPages_)
            throw Error(QStringLiteral("o relatório não deixou páginas para gravar em JSON"));
        AtomicFile::write(options_.jsonFile, toJson(*printedPages_));
    }
    if (archive) {
        if (!printedPages_)
            throw Error(QStringLiteral("o relatório não deixou páginas para arquivar"));
        archive->write(printedPages_, {});
    }
    return Outcome::Written;
}

bool ReportRunner::printsOnlyTheArchive() const
{
    return options_.pdfFile.isEmpty() && options_.printerName.isEmpty();
}

std::shared_ptr<PrintDestination> ReportRunner::printedOutput() const
{
    if (!options_.printerName.isEmpty())
        return PrintDestination::printQueue(options_.printerName);
    if (!options_.pdfFile.isEmpty())
        return PrintDestination::pdfFile(options_.pdfFile);
    return PrintDestination::archiveFile(options_.archiveFile);
}

// Clicks the pick list's button with the driver armed. The dialog's own
// one-row confirmation, or the driver's, leaves the picked codes in the memo.
Outcome ReportRunner::pick()
{
    TSpeedButton* button = window_->b_pesquisaDestino;
    QPlainTextEdit* memo = window_->edtDestinos;
    if (options_.pick == u"camaras")
        button = window_->btnCamara, memo = window_->edtCamara;
    else if (options_.pick == u"lotes")
        button = window_->btnLote, memo = window_->edtLote;
    TF_PesquisaGlobal7Report* dialog = F_PesquisaGlobal7Report;
    if (!dialog)
        throw Error(QStringLiteral("o diálogo de pesquisa não foi criado"));

    PickDriver driver(*dialog, options_.search, options_.confirm);
    bool confirmed = false;
    const QMetaObject::Connection watch = QObject::connect(
        dialog, &QDialog::finished, dialog, [&confirmed](int result) { confirmed = result == QDialog::Accepted; });
    driver.arm();
    button->click();
    driver.disarm();
    QObject::disconnect(watch);

    failOnErrorMessage();
    if (driver.listed()) {
        output_ = driver.listing();
        return Outcome::Picked;
    }
    if (!confirmed) {
        const QString reason = dialog->lastFailure();
        throw Error(reason.isEmpty() ? QStringLiteral("a lista de escolha não abriu") : reason);
    }
    for (const QString& line : memoLines(*memo))
        output_ += line + u'\n';
    return Outcome::Picked;
}

void ReportRunner::failOnErrorMessage() const
{
    for (const Message& message : messages_)
        if (message.kind == MessageKind::Error || message.kind == MessageKind::Warning)
            throw Error(message.text);
}

} // namespace r08::runner
