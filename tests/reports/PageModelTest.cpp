// The report's pages on the fixture's days, held against the page models
// kept beside this file: any change in what the report prints, down to a
// position, shows here. Only the moment of printing is left out.
//
// A change that is meant is written over the kept models with
// R08_WRITE_PAGE_MODELS=1 in the environment, and reviewed in the diff.
#include "JsonWriter.h"
#include "ReportWindow.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace r08::test {
namespace {

struct PageModelCase {
    const char* name;
    Filters filters;
};

std::ostream& operator<<(std::ostream& out, const PageModelCase& c) { return out << c.name; }

Filters filtered()
{
    Filters f;
    f.destinos = {"UE", "CHN"};
    f.lotes = {"1", "2", "4"};
    f.camaras = {"3", "7"};
    f.conformePara = false;
    f.assinaturas = true;
    return f;
}

Filters on(int line, const char* date, bool assinaturas = false)
{
    Filters f;
    f.line = line;
    f.date = QString::fromLatin1(date);
    f.assinaturas = assinaturas;
    return f;
}

// One line per page and per primitive, each primitive as compact JSON, the
// print date and time masked: small to keep, easy to read in a diff.
QString canonical(const PageModel& model)
{
    static const QRegularExpression printMoment(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d(:\\d\\d)?"));
    const QJsonObject root = QJsonDocument::fromJson(toJson(model)).object();
    QString text = QStringLiteral("pages %1\n").arg(root.value("pageCount").toInt());
    for (const QJsonValue& pageValue : root.value("pages").toArray()) {
        QJsonObject page = pageValue.toObject();
        const QJsonArray items = page.take("items").toArray();
        text += QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact)) + u'\n';
        for (const QJsonValue& item : items)
            text += QString::fromUtf8(QJsonDocument(item.toObject()).toJson(QJsonDocument::Compact)) + u'\n';
    }
    return text.replace(printMoment, QStringLiteral("<emissão>"));
}

QString keptPath(const char* name)
{
    return QStringLiteral(R08_SOURCE_DIR "/tests/reports/page_models/%1.txt").arg(QString::fromLatin1(name));
}

class PageModelTest : public ReportWindowTest, public ::testing::WithParamInterface<PageModelCase> {};

TEST_P(PageModelTest, printsThePagesKeptForTheDay)
{
    const PageModelCase& c = GetParam();
    const auto pages = printReport(c.filters);
    ASSERT_NE(pages, nullptr);
    const QString actual = canonical(*pages);
    QFile kept(keptPath(c.name));
    if (qEnvironmentVariableIsSet("R08_WRITE_PAGE_MODELS")) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(kept).path()));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly)) << kept.fileName().toStdString();
        kept.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << kept.fileName().toStdString();
    const QStringList expected = QString::fromUtf8(kept.readAll()).split(u'\n');
    const QStringList lines = actual.split(u'\n');
    for (qsizetype i = 0; i < std::max(expected.size(), lines.size()); ++i) {
        if (expected.value(i) == lines.value(i))
            continue;
        QFile written(QDir(qEnvironmentVariable("R08_BINARY_DIR", QDir::tempPath())).filePath(QStringLiteral("page_model_%1.txt").arg(c.name)));
        if (written.open(QIODevice::WriteOnly))
            written.write(actual.toUtf8());
        ADD_FAILURE() << "line " << i + 1 << " differs (the whole model is in " << written.fileName().toStdString()
                      << ")\n  kept:    " << expected.value(i).toStdString()
                      << "\n  printed: " << lines.value(i).toStdString();
        return;
    }
}

INSTANTIATE_TEST_SUITE_P(FixtureDays, PageModelTest,
                         ::testing::Values(PageModelCase{"line1_10may", on(1, "10/05/2024")},
                                           PageModelCase{"line1_10may_filtered", filtered()},
                                           PageModelCase{"line2_10may", on(2, "10/05/2024")},
                                           PageModelCase{"line1_15may_no_sides", on(1, "15/05/2024")},
                                           PageModelCase{"line1_20may_busy", on(1, "20/05/2024", true)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace r08::test
