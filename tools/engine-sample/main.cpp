// r08-engine-sample OUT.pdf [--json OUT.json]: prints the chamber-mapping
// report's own layout over a generated day held in memory, as PDF and, when
// asked, as page-model JSON.
#include "CommandLine.h"
#include "Error.h"
#include "JsonWriter.h"
#include "PageModel.h"
#include "PrintDestination.h"
#include "SampleReport.h"
#include "TppReport.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Empty strings mean "not given": the PDF is required, the JSON optional.
struct SampleOptions {
    QString pdfFile;
    QString jsonFile;
};

// Portuguese, like the rest of the program's output.
const QString kUsage = QStringLiteral(
    "uso: r08-engine-sample SAIDA.pdf [--json SAIDA.json]\n"
    "     r08-engine-sample --help\n"
    "\n"
    "Gera em PDF o Mapeamento de Câmaras de Resfriamento sobre um dia de abate de\n"
    "exemplo, sem banco de dados.\n"
    "  --json SAIDA.json   grava também o modelo de páginas em JSON\n");

// The first operand is the PDF, and a second one is rejected. --json may come before or after it.
SampleOptions parseOptions(const QStringList& arguments)
{
    SampleOptions options;
    r08::cli::ArgumentReader reader(arguments);
    // Help anywhere on the line wins over everything after it, because next() throws at once.
    while (!reader.atEnd()) {
        const QString argument = reader.next();
        if (argument == u"--json")
            options.jsonFile = reader.valueOf(argument);
        else if (r08::cli::isOption(argument) || !options.pdfFile.isEmpty())
            r08::cli::rejectArgument(argument);
        else
            options.pdfFile = argument;
    }
    // "--json x.json" alone is still a usage error.
    if (options.pdfFile.isEmpty())
        throw r08::cli::UsageError(QStringLiteral("informe o arquivo SAIDA.pdf"));
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    SampleOptions options;
    const r08::cli::Usage usage(QStringLiteral("r08-engine-sample"), kUsage);
    // Parsing runs before any application object exists, so --help and usage errors work without a
    // display. The status returned is 0 or 1.
    if (const auto exit = usage.parse([&] { options = parseOptions(r08::cli::arguments(argc, argv)); }))
        return *exit;
    // Renders offscreen unless a platform was already chosen. It must be set before
    // QGuiApplication reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        // Default size: four chambers, 260 sides in the first.
        r08::sample::SampleReport sample;
        r08::TppReport& report = *sample.report();
        report.setPrintDestination(r08::PrintDestination::pdfFile(options.pdfFile));
        report.setDeviceType(r08::TppReport::dtPrinter);
        // The JSON shows the pages the PDF was drawn from.
        const auto pages = report.print();
        // The JSON comes from the same page model that was printed, so it matches the PDF page for
        // page.
        if (!options.jsonFile.isEmpty()) {
            QFile file(options.jsonFile);
            // QFile::write returns -1 on failure. The PDF has already been written by then.
            if (!file.open(QIODevice::WriteOnly) || file.write(r08::toJson(*pages)) < 0)
                throw r08::Error(QStringLiteral("Não foi possível gravar '%1': %2")
                                     .arg(file.fileName(), file.errorString()));
        }
        // The page count goes to standard output, so scripts can check it.
        std::printf("%d páginas\n", pages->pageCount());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", e.what());
        // Any std::exception, whether from the report or from the JSON file, ends the program with
        // status 1.
        return 1;
    }
    return 0;
}
