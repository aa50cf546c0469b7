// r08-engine-sample OUT.pdf [--json OUT.json]: fills the engine's synthetic
// sample report and writes it as PDF and, when asked, as page-model JSON.
#include "Error.h"
#include "JsonWriter.h"
#include "PageModel.h"
#include "PrinterOutput.h"
#include "SampleReport.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Gera o relatório de exemplo do motor em PDF."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("saida.pdf"), QStringLiteral("arquivo PDF a gerar"));
    QCommandLineOption json(QStringLiteral("json"), QStringLiteral("grava também o modelo de páginas em JSON"),
                            QStringLiteral("saida.json"));
    parser.addOption(json);
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "uso: r08-engine-sample SAIDA.pdf [--json SAIDA.json]\n");
        return 2;
    }
    try {
        r08::sample::SampleReport sample;
        // One generation feeds both files, so that they show the same pages.
        const auto pages = sample.report()->generate();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(parser.positionalArguments().first());
        printer.setDocName(sample.report()->documentName());
        r08::engine::printPages(*pages, printer);
        if (parser.isSet(json)) {
            QFile file(parser.value(json));
            if (!file.open(QIODevice::WriteOnly) || file.write(r08::engine::toJson(*pages)) < 0)
                throw r08::Error(QStringLiteral("Não foi possível gravar '%1': %2")
                                     .arg(file.fileName(), file.errorString()));
        }
        std::printf("%d páginas\n", pages->pageCount());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", e.what());
        return 1;
    }
    return 0;
}
