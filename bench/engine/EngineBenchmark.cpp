// Measures the report engine on a synthetic report of many pages:
//   fill        lay the report out into the page model
//   write       draw the model into a PDF through the printer path
//   raw         a QPdfWriter drawing the same primitives with plain QPainter
//               calls, without any layout: the floor for the PDF
// and prints pages per second (fill + write), the ratio to raw, and the
// page model's memory per page. Two workloads: a grid of 80 texts and 80
// boxes a page, and the report's own layout over the engine sample's
// generated day, scaled up. Each time is the best of three runs (the machine
// is shared).
#include "CommandLine.h"
#include "PageModel.h"
#include "PrintDestination.h"
#include "ReportRun.h"
#include "SampleReport.h"
#include "TextMeasurer.h"
#include "TppDBText.h"
#include "TppReport.h"
#include "TppShape.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace r08;

namespace {

// Filled by measure: the times are best-of-three seconds, and pages, modelBytes and primitives
// come from the model of the last fill.
struct Figures {
    int pages = 0;
    double fillSeconds = 0;
    double writeSeconds = 0;
    double rawSeconds = 0;
    size_t modelBytes = 0;
    size_t primitives = 0;
};

// A report whose every page holds 40 rows of 2 texts and 2 boxes.
class GridReport : public QObject {
public:
    // Builds pages × 40 records of code and name, e.g. 40,000 for 1,000 pages, with the lot number
    // i / 37 changing every 37 rows. It loads them into a table whose pipeline feeds the report
    // and both texts, then adds one detail band holding two columns.
    explicit GridReport(int pages)
        : report(new TppReport(this))
    {
        report->printerSetup().setOrientation(poLandscape);
        RowSet rows;
        rows.fieldDefs = {FieldDef{QStringLiteral("CODE"), DataType::Int32},
                          FieldDef{QStringLiteral("NAME"), DataType::String}};
        for (int i = 0; i < pages * kRowsPerPage; ++i)
            rows.records.push_back({i, QStringLiteral("Meia carcaça %1 - lote %2").arg(i).arg(i / 37)});
        table = sample::makeTable(this, QStringLiteral("grid"), rows.fieldDefs);
        table.dataSet->loadRows(rows);
        report->setDataPipeline(table.pipeline);
        auto* detail = new TppDetailBand(report);
        detail->setHeight(kRowHeight);
        // Boxes 60 wide at lefts 0 and 60, so the columns touch. Each text sits 1 in from its
        // box's left edge and is 58 wide, leaving 1 on each side.
        const double lefts[] = {0, 60};
        const char* const fields[] = {"CODE", "NAME"};
        for (int c = 0; c < 2; ++c) {
            auto* box = new TppShape(detail);
            box->setBounds(lefts[c], 0, 60, kRowHeight);
            auto* text = new TppDBText(detail);
            text->setBounds(lefts[c] + 1, 0.5, 58, 3.4);
            text->font().setSize(8);
            text->setDataPipeline(table.pipeline);
            text->setDataField(QString::fromLatin1(fields[c]));
            text->setAlignment(c == 0 ? taRightJustified : taLeftJustified);
        }
    }

    static constexpr int kRowsPerPage = 40;
    // (210 − 12.7) / 40 = 197.3 / 40 ≈ 4.93 per row, so 40 rows fill one landscape page height.
    static constexpr double kRowHeight = (210 - 2 * 6.35) / kRowsPerPage;
    TppReport* report;
    sample::Table table;
};

// The same primitives, drawn straight onto a QPdfWriter.
void writeRaw(const PageModel& model, const QString& fileName)
{
    // At 1200 dpi, scale = 1200 / 25.4 ≈ 47.24 device units per model unit, so the model's
    // coordinates are drawn as millimetres.
    QPdfWriter writer(fileName);
    writer.setResolution(1200);
    // Zero margins put the painter's origin at the page's corner.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter painter(&writer);
    const double scale = 1200 / 25.4;
    // Fonts are built once per model font id from its FontSpec, then reused for every later text
    // with that id.
    QHash<quint16, QFont> fonts;
    for (const Page& page : model.pages()) {
        // The writer already holds an open page, so newPage is called only for pages numbered
        // above 1.
        if (page.number > 1)
            writer.newPage();
        for (const Primitive& item : page.items) {
            // Each primitive is drawn by its variant alternative; one that matches none of the
            // four draws nothing.
            if (const auto* text = std::get_if<TextItem>(&item)) {
                auto font = fonts.find(text->font);
                if (font == fonts.end()) {
                    const FontSpec& spec = model.font(text->font);
                    QFont f(spec.family);
                    f.setPointSizeF(spec.size);
                    f.setBold(spec.bold);
                    font = fonts.insert(text->font, f);
                }
                painter.setFont(*font);
                painter.setPen(QColor::fromRgba(text->color));
                const QRectF r(text->box.x() * scale, text->box.y() * scale, text->box.width() * scale,
                               text->box.height() * scale);
                // A single unwrapped line at the box's top-left.
                painter.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text->text);
            } else if (const auto* box = std::get_if<BoxItem>(&item)) {
                painter.setPen(QPen(QColor::fromRgba(box->penColor), box->penWidth * scale));
                painter.setBrush(QColor::fromRgba(box->brushColor));
                painter.drawRect(QRectF(box->rect.x() * scale, box->rect.y() * scale, box->rect.width() * scale,
                                        box->rect.height() * scale));
            } else if (const auto* line = std::get_if<LineItem>(&item)) {
                painter.setPen(QPen(QColor::fromRgba(line->color), line->weight * scale));
                painter.drawLine(line->from * scale, line->to * scale);
            } else if (const auto* image = std::get_if<ImageItem>(&item)) {
                painter.drawImage(QRectF(image->rect.topLeft() * scale, image->rect.size() * scale), image->image);
            }
        }
    }
}

// Runs work three times and returns the shortest wall time in seconds. The starting value of 1e30
// guarantees the first run replaces it.
template<class Work>
double bestOfThree(Work work)
{
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

Figures measure(TppReport& report, const QString& folder)
{
    Figures f;
    std::shared_ptr<const PageModel> model;
    // Each fill replaces model, so the last run's model is the one written and counted below.
    f.fillSeconds = bestOfThree([&] { model = ReportRun(report).finish(); });
    f.pages = model->pageCount();
    f.modelBytes = model->approximateBytes();
    // Summed so print can give primitives per page.
    for (const Page& page : model->pages())
        f.primitives += page.items.size();
    const auto destination = PrintDestination::pdfFile(folder + QStringLiteral("/engine.pdf"));
    // Three full jobs through the engine's PDF destination, each writing the same model to the
    // same file.
    f.writeSeconds = bestOfThree([&] { destination->beginJob(report.documentName())->write(model, {}); });
    f.rawSeconds = bestOfThree([&] { writeRaw(*model, folder + QStringLiteral("/raw.pdf")); });
    return f;
}

void print(const char* name, const Figures& f)
{
    // With 1,000 pages, a 2 s fill, a 3 s write and 1 s raw: the engine runs at 200 pages/s
    // against 1,000 raw, a ratio of 5.00.
    const double engineSeconds = f.fillSeconds + f.writeSeconds;
    std::printf("%s\n", name);
    std::printf("  pages                 %d (%.0f primitives a page)\n", f.pages, double(f.primitives) / f.pages);
    std::printf("  fill                  %.3f s  (%.0f pages/s)\n", f.fillSeconds, f.pages / f.fillSeconds);
    std::printf("  write PDF             %.3f s\n", f.writeSeconds);
    std::printf("  engine (fill + write) %.3f s  %.0f pages/s\n", engineSeconds, f.pages / engineSeconds);
    std::printf("  raw QPdfWriter        %.3f s  %.0f pages/s\n", f.rawSeconds, f.pages / f.rawSeconds);
    std::printf("  ratio engine / raw    %.2f\n", engineSeconds / f.rawSeconds);
    // For example, 20,480,000 bytes over 1,000 pages gives 20.0 KB a page.
    std::printf("  model memory          %.1f KB a page\n", double(f.modelBytes) / f.pages / 1024.0);
}

const QString kUsage = QStringLiteral(
    "uso: r08-engine-bench [PÁGINAS]\n"
    "     r08-engine-bench --help\n"
    "\n"
    "Preenche e grava em PDF um relatório sintético de cerca de PÁGINAS páginas (1000\n"
    "sem o argumento) e imprime páginas por segundo, a razão para um QPdfWriter que\n"
    "desenha as mesmas primitivas sem leiaute e a memória do modelo de páginas.\n"
    "R08_BENCH_KEEP=1 no ambiente guarda os PDFs gravados.\n");

// Takes at most one positional value, default 1000. Anything cli::isOption flags, and any second
// value, goes to rejectArgument. "0", "-5" or "abc" throws a UsageError.
int parsePages(const QStringList& arguments)
{
    cli::ArgumentReader reader(arguments);
    int pages = 1000;
    bool given = false;
    while (!reader.atEnd()) {
        const QString argument = reader.next();
        if (cli::isOption(argument) || given)
            cli::rejectArgument(argument);
        bool ok = false;
        pages = argument.toInt(&ok);
        if (!ok || pages < 1)
            throw cli::UsageError(QStringLiteral("PÁGINAS precisa ser um número inteiro positivo: %1").arg(argument));
        given = true;
    }
    return pages;
}

} // namespace

int main(int argc, char** argv)
{
    int pages = 0;
    const cli::Usage usage(QStringLiteral("r08-engine-bench"), kUsage);
    // Arguments are parsed before the GUI application exists, so --help and usage errors exit
    // without a platform.
    if (const auto exit = usage.parse([&] { pages = parsePages(cli::arguments(argc, argv)); }))
        return *exit;
    // Set only when empty, so a platform the user names is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    if (qEnvironmentVariableIsSet("R08_BENCH_KEEP"))
        folder.setAutoRemove(false), std::printf("files in %s\n", qPrintable(folder.path()));
    try {
        GridReport grid(pages);
        print("grid: 40 rows of 2 texts and 2 boxes a page", measure(*grid.report, folder.path()));
        // The chamber count is max(2, pages / 20): 1,000 pages gives 50 chambers, and anything
        // under 40 pages keeps the floor of 2.
        sample::SampleSize size;
        // Sections of 700 to 1,400 rows: some 20 pages each on average.
        size.chambers = std::max(2, pages / 20);
        size.carcassesPerChamber = 2000;
        size.summaryRows = 40;
        sample::SampleReport sampleReport(size);
        print("report layout over the sample day, scaled up", measure(*sampleReport.report(), folder.path()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", e.what());
        return 1;
    }
    return 0;
}
