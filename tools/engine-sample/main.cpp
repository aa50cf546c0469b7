// r08-engine-sample OUT.pdf [--json OUT.json]: prints the chamber-mapping
// report's own layout over a generated day held in memory, as PDF and, when
// asked, as page-model JSON.
#include "Error.h"
#include "JsonWriter.h"
#include "PageModel.h"
#include "PrintDestination.h"
#include "SampleReport.h"
#include "TppReport.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Gera em PDF o Mapeamento de Câmaras de Resfriamento sobre um dia de abate de exemplo."));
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
        r08::TppReport& report = *sample.report();
        report.setPrintDestination(r08::PrintDestination::pdfFile(parser.positionalArguments().first()));
        report.setDeviceType(r08::TppReport::dtPrinter);
        // The JSON shows the pages the PDF was drawn from.
        const auto pages = report.print();
        if (parser.isSet(json)) {
            QFile file(parser.value(json));
            if (!file.open(QIODevice::WriteOnly) || file.write(r08::toJson(*pages)) < 0)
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
