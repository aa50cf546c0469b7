/*
 * Builds a slaughter day in memory, with the column layout of the report's datasets, and the
 * wiring from dataset to data source to pipeline that holds those rows. makeSampleRows first
 * totals the sides of every chamber, then adds one Q_Relatorio row per chamber and builds that
 * chamber's lots and sides, with DayCounters carrying lot and sequence numbers from one chamber to
 * the next. Summary rows are made and sorted next, and the legends are derived last from the codes
 * the summary actually names. Every value comes from loop indices and fixed tables, so the same
 * size always gives the same rows.
 */
#include "SampleData.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace r08::sample {

DataSetChain makeDataSet(QObject* owner, const QString& name, std::vector<FieldDef> fields)
{
    DataSetChain chain;
    // The dataset and its source are both created with the caller's owner; makeTable adds the
    // pipeline the same way.
    chain.dataSet = new TClientDataSet(owner);
    chain.dataSet->setObjectName(name);
    chain.dataSet->createDataSet(std::move(fields));
    chain.source = new TDataSource(owner, chain.dataSet);
    return chain;
}

Table makeTable(QObject* owner, const QString& name, std::vector<FieldDef> fields)
{
    const DataSetChain chain = makeDataSet(owner, name, std::move(fields));
    auto* pipeline = new TppBDEPipeline(owner);
    // The pipeline's name is the dataset's with "pp" in front: "Lotes" gives "ppLotes".
    pipeline->setObjectName(QStringLiteral("pp") + name);
    pipeline->setDataSource(chain.source);
    return Table{chain.dataSet, chain.source, pipeline};
}

namespace {

FieldDef field(const char* name, DataType type) { return FieldDef{QString::fromLatin1(name), type}; }

// A fixed day and operator keep every run's output identical.
const QDate kDay(2024, 3, 14);
const QString kUsuario = QStringLiteral("OPERADOR");
// Reasons for rendering, whose first word is the rendering code.
const QString kRenderingShort = QStringLiteral("GRAX - CONTAMINAÇÃO GASTROINTESTINAL");
// Longer than its cell: the row grows with it.
const QString kRenderingLong = QStringLiteral("GRAX - LINFADENITE GENERALIZADA COM SUSPEITA DE TUBERCULOSE; "
                                              "CARCAÇA CONDENADA PELA INSPEÇÃO FEDERAL");

struct Code {
    const char* code;
    const char* description;
};

// Destinations, by priority; the first ones are the lots' own.
const Code kDestinations[] = {
    {"UE", "UNIÃO EUROPEIA"}, {"CHI", "CHILE"},       {"EUA", "ESTADOS UNIDOS"},   {"RUS", "RÚSSIA"},
    {"HK", "HONG KONG"},      {"HAL", "HALAL - PAÍSES ÁRABES"}, {"LG", "LISTA GERAL"}, {"MI", "MERCADO INTERNO"},
};
constexpr int kDestinationCount = int(std::size(kDestinations));
// Lots draw their destination only from the first four codes, UE to RUS; the rest appear in
// destination lists.
constexpr int kLotDestinations = 4;

const Code kAnomalies[] = {
    {"1", "CONTAMINAÇÃO GASTROINTESTINAL"},
    {"2", "CONTAMINAÇÃO BILIAR"},
    {"3", "HEMATOMA"},
    {"4", "ABSCESSO"},
    {"5", "CONTUSÃO MÚLTIPLA EM QUARTO TRASEIRO"},
    {"6", "LINFADENITE"},
    {"7", "FRATURA"},
    {"8", "ARTRITE"},
    {"9", "EDEMA"},
    {"10", "CONTAMINAÇÃO POR PELOS"},
};
constexpr int kAnomalyCount = int(std::size(kAnomalies));

// Wraps around the table: sigla(9) is sigla(1), "CHI".
QString sigla(int destination) { return QString::fromUtf8(kDestinations[destination % kDestinationCount].code); }

// The destinations a side conforms to, codes joined by commas.
QString destinationList(int i)
{
    QStringList codes;
    // Six codes for every ninth side, else one to three. i = 4 gives 2 codes, "HK,HAL"; i = 9
    // gives 6, starting at CHI and ending at LG.
    const int n = 1 + (i % 9 == 0 ? 5 : i % 3);
    for (int k = 0; k < n; ++k)
        codes << sigla(i + k);
    return codes.join(u',');
}

// Must agree with statusText: i = 5 (5 % 17) shows the short reason, i = 13 (13 % 41) the long
// one.
bool goesToRendering(int i) { return i % 17 == 5 || i % 41 == 13; }

QString statusText(int i)
{
    // The long reason wins when both conditions hold.
    if (i % 41 == 13)
        return kRenderingLong;
    if (i % 17 == 5)
        return kRenderingShort;
    return destinationList(i);
}

// The anomalies of a side, codes joined by commas; none for most.
QVariant anomalyCodes(int i)
{
    // One side in eleven has anomalies: i = 3, 14, 25 and so on.
    if (i % 11 != 3)
        return QVariant();
    const QString first = QString::number(1 + i % kAnomalyCount);
    // Odd sides get one code, even sides two. i = 3 gives "4"; i = 14 gives "5,8".
    return i % 2 ? first : first + u',' + QString::number(1 + (i + 3) % kAnomalyCount);
}

// The description of a side's first anomaly.
QVariant reasonOf(const QVariant& anomalies)
{
    if (anomalies.isNull())
        return QVariant();
    // Only the first code counts, and codes start at 1, hence code - 1. For "5,8" that is entry 4,
    // the rear-quarter contusion.
    const int code = anomalies.toString().section(u',', 0, 0).toInt();
    return QString::fromUtf8(kAnomalies[code - 1].description);
}

RowSet relatorioColumns()
{
    RowSet rows;
    // The order of these fields is the order of the values that addChamberRow pushes.
    rows.fieldDefs = {field("SIF", DataType::String),
                      field("DESCRICAO_LINHA", DataType::String),
                      field("TOTAL_ABATIDO", DataType::Int32),
                      field("DATA_ABATE", DataType::Date),
                      field("ID_LINHA_PRODUCAO", DataType::Int32),
                      field("DATA_FECHAMENTO_CAMARA", DataType::DateTime),
                      field("DATA", DataType::DateTime),
                      field("ID_CAMARA", DataType::Int32),
                      field("NUMERO_CAMARA", DataType::Int32),
                      field("CAMARA", DataType::String),
                      field("DESC_MATURACAO", DataType::String),
                      field("USUARIO", DataType::String),
                      field("DESCRICAOFILTROCAMARA", DataType::String),
                      field("TOTAL_CAMARA", DataType::Int32)};
    return rows;
}

RowSet classificadoColumns()
{
    RowSet rows;
    // The order of these fields is the order of the values that chamberRows pushes.
    rows.fieldDefs = {field("BANDA", DataType::String),
                      field("TIPO", DataType::String),
                      field("SEQUENCIA_ABATE", DataType::Int32),
                      field("SEQ_LOTE", DataType::Int32),
                      field("NUMERO_DIA", DataType::String),
                      field("DESCLASSIFICADO", DataType::Int32),
                      field("CLASSIFICACAO", DataType::String),
                      field("STATUS", DataType::String),
                      field("ANOMALIAS", DataType::String),
                      field("MOTIVO", DataType::String),
                      field("USUARIO", DataType::String),
                      field("ID_DESTINO_ABATE", DataType::Int32),
                      field("GRAXARIA", DataType::Double),
                      field("TOTAL_CAMARA", DataType::Int32)};
    return rows;
}

// Where the numbering of the day stands as chamber after chamber is made.
struct DayCounters {
    int lastLot = 0;
    int lastSequence = 0;
};

// The sides of one chamber, in the order of Q_Classificado (lot, sequence,
// side), in lots of very different sizes: small ones, and every fifth one
// larger than a column.
ChamberRows chamberRows(int chamber, int sides, DayCounters& day)
{
    ChamberRows c;
    c.idCamara = 100 + chamber;
    c.lotes.fieldDefs = {field("LOTE", DataType::Int32)};
    c.classificado = classificadoColumns();
    int lotIndex = 0;
    int inLot = 0;
    int lotSize = 0;
    for (int i = 0; i < sides; ++i) {
        // The first side also starts a lot, since both counters begin at 0.
        if (inLot == lotSize) {
            ++lotIndex;
            ++day.lastLot;
            inLot = 0;
            // Lots 2, 7, 12 and so on hold 70 sides; the others hold 6 to 24. In chamber 1, lot 1
            // holds 6 + (7 + 3) % 19 = 16 and lot 3 holds 6 + 24 % 19 = 11.
            lotSize = (lotIndex % 5 == 2) ? 70 : 6 + (lotIndex * 7 + chamber * 3) % 19;
            c.lotes.records.push_back({day.lastLot});
        }
        ++inLot;
        // Taken from the day's lot number, so every side of a lot shares one classification,
        // whichever chamber it is in.
        const int destination = day.lastLot % kLotDestinations;
        const QVariant anomalies = anomalyCodes(i);
        const bool conforming = anomalies.isNull();
        // Sides A and B share a slaughter sequence (i / 2), which continues from the previous
        // chamber. NUMERO_DIA for chamber 1, side 0 is "105" followed by 1005000. Every row
        // repeats the chamber's side count.
        c.classificado.records.push_back(
            {i % 2 ? QStringLiteral("B") : QStringLiteral("A"),
             conforming ? QStringLiteral("Carcaças Conforme") : QStringLiteral("Carcaças não Conforme"),
             day.lastSequence + 1 + i / 2, day.lastLot, QStringLiteral("105%1").arg(1000000 + chamber * 5000 + i),
             conforming ? 0 : 1, sigla(destination), statusText(i), anomalies, reasonOf(anomalies), kUsuario,
             1 + destination, goesToRendering(i) ? 1.0 : 0.0, sides});
    }
    // An odd count still uses a whole sequence: 9 sides take 5.
    day.lastSequence += (sides + 1) / 2;
    return c;
}

// How many sides chamber c holds: the first is large, the last small, the
// others vary.
int sidesIn(int chamber, const SampleSize& size)
{
    // With the defaults (4 chambers, 260), the chambers hold 260, 86 + 14 = 100, 86 + 21 = 107 and
    // 9 sides.
    if (chamber == 1)
        return size.carcassesPerChamber;
    // Only with more than two chambers, so a two-chamber day's second chamber follows the general
    // rule.
    if (chamber == size.chambers && size.chambers > 2)
        return 9;
    return size.carcassesPerChamber / 3 + 7 * chamber;
}

QString chamberName(int chamber) { return QStringLiteral("%1 - CÂMARA DE RESFRIAMENTO %1").arg(chamber); }

void addChamberRow(RowSet& relatorio, int chamber, int sides, int carcassesOfTheDay)
{
    // A chamber without a closing time prints nothing after its label.
    const QVariant closing = chamber == 3 ? QVariant() : QVariant(QDateTime(kDay, QTime(17, 5 * chamber)));
    // DATA falls back to 23:59 of the day when there is no closing time. Otherwise it is the
    // closing time: chamber 1 closes at 17:05, chamber 4 at 17:20.
    relatorio.records.push_back({QStringLiteral("Serviço de Inspeção Federal - 0000 - MUNICÍPIO EXEMPLO-UF"),
                                 QStringLiteral("1 - ABATE DE BOVINOS"), carcassesOfTheDay, kDay, 1, closing,
                                 closing.isNull() ? QVariant(QDateTime(kDay, QTime(23, 59))) : closing,
                                 100 + chamber, chamber, chamberName(chamber),
                                 chamber % 2 ? QStringLiteral("MATURAÇÃO") : QStringLiteral("SEM MATURAÇÃO"),
                                 kUsuario, QStringLiteral("<Todas>"), sides});
}

// Summary rows in the order of Q_Resumo (chamber, classification).
RowSet resumoRows(const SampleSize& size)
{
    RowSet rows;
    rows.fieldDefs = {field("CAMARA", DataType::String),       field("CLASSIFICACAO_RASTREABILIDADE", DataType::String),
                      field("STATUS", DataType::String),       field("ANOMALIAS", DataType::String),
                      field("CLASSIFICADOS", DataType::Int32), field("DESCLASSIFICADOS", DataType::Int32),
                      field("TOTAL_CAMARA", DataType::Int32)};
    for (int i = 0; i < size.summaryRows; ++i) {
        // Spreads the rows evenly over the chambers: 24 rows over 4 chambers give rows 0–5 to
        // chamber 1, rows 6–11 to chamber 2, and so on.
        const int chamber = 1 + i * size.chambers / std::max(1, size.summaryRows);
        const QString anomalies = i % 4 == 1 ? QStringLiteral("1,2,3,4,5,6,7,8,9,10")
                                  : i % 4 == 3 ? QStringLiteral("3,5")
                                               : QString();
        // A row without anomalies has no declassified sides, so its total equals its classified
        // count.
        const int declassified = anomalies.isEmpty() ? 0 : 1 + i % 3;
        const int classified = 2 + (i * 13) % 37;
        rows.records.push_back({chamberName(chamber), sigla(i % kLotDestinations),
                                i % 5 == 2 ? kRenderingLong : destinationList(i * 3),
                                anomalies.isEmpty() ? QVariant() : anomalies, classified, declassified,
                                classified + declassified});
    }
    // Sorts by chamber name, then classification text, as plain strings. Stable, so rows with
    // equal keys keep the order they were made in.
    std::stable_sort(rows.records.begin(), rows.records.end(), [](const Record& a, const Record& b) {
        return std::pair(a[0].toString(), a[1].toString()) < std::pair(b[0].toString(), b[1].toString());
    });
    return rows;
}

// The codes a column of the summary names: its items, split at commas and
// blanks (so a rendering reason names its first word).
std::set<QString> codesIn(const RowSet& resumo, int column)
{
    // Static, so it is compiled once. The space also splits reason text into words, such as "GRAX"
    // and "-", which are collected too.
    static const QRegularExpression separators(QStringLiteral("[, ]"));
    std::set<QString> codes;
    for (const Record& row : resumo.records)
        for (const QString& code : row.at(size_t(column)).toString().split(separators, Qt::SkipEmptyParts))
            codes.insert(code);
    return codes;
}

// The legends name the codes the summary uses, as the legend datasets do
// once the codes are staged.
void addLegends(SampleRows& s)
{
    // Columns 1, 3 and 2 are CLASSIFICACAO_RASTREABILIDADE, ANOMALIAS and STATUS.
    const std::set<QString> classifications = codesIn(s.resumo, 1);
    const std::set<QString> anomalies = codesIn(s.resumo, 3);
    const std::set<QString> conforming = codesIn(s.resumo, 2);
    s.legenda.fieldDefs = {field("CLASSIFICACAO_RASTREABILIDADE", DataType::String),
                           field("DESCRICAO", DataType::String), field("PH", DataType::String),
                           field("LIMITE_PH", DataType::Double)};
    s.conformePara.fieldDefs = {field("CLASSIFICACAO_RASTREABILIDADE", DataType::String),
                                field("DESCRICAO", DataType::String)};
    for (int d = 0; d < kDestinationCount; ++d) {
        const QString code = sigla(d);
        const QString description = code + QStringLiteral(" - ") + QString::fromUtf8(kDestinations[d].description);
        // The pH limit rises by 0.1 per destination in table order, from 5.8 for UE.
        const double ph = 5.8 + 0.1 * d;
        // A destination appears in a legend only if the summary uses it, and in table order, not
        // sorted order.
        if (classifications.count(code))
            s.legenda.records.push_back({code, description, QStringLiteral("<= %1").arg(ph), ph});
        if (conforming.count(code))
            s.conformePara.records.push_back({code, description});
    }
    // GRAX appears only as the first word of a rendering reason, so it has no place in the
    // destination table.
    if (conforming.count(QStringLiteral("GRAX")))
        s.conformePara.records.push_back({QStringLiteral("GRAX"), QStringLiteral("GRAX - GRAXARIA")});
    s.legendaAnomalias.fieldDefs = {field("CODIGO", DataType::Int32), field("DESCRICAO", DataType::String)};
    // In the anomaly table's order, each code stored as a number.
    for (const Code& a : kAnomalies)
        if (anomalies.count(QString::fromLatin1(a.code)))
            s.legendaAnomalias.records.push_back(
                {QString::fromLatin1(a.code).toInt(),
                 QString::fromLatin1(a.code) + QStringLiteral(" - ") + QString::fromUtf8(a.description)});
}

} // namespace

SampleRows makeSampleRows(const SampleSize& wanted)
{
    SampleSize size = wanted;
    // At least one chamber, so chambers.front() always exists for SampleReport.
    size.chambers = std::max(1, size.chambers);
    SampleRows s;
    s.relatorio = relatorioColumns();
    int sidesOfTheDay = 0;
    // A first pass, because every Q_Relatorio row carries the whole day's total.
    for (int c = 1; c <= size.chambers; ++c)
        sidesOfTheDay += sidesIn(c, size);
    DayCounters day;
    for (int c = 1; c <= size.chambers; ++c) {
        const int sides = sidesIn(c, size);
        // Carcasses are side pairs rounded up: the defaults' 476 sides make 238.
        addChamberRow(s.relatorio, c, sides, (sidesOfTheDay + 1) / 2);
        s.chambers.push_back(chamberRows(c, sides, day));
    }
    s.resumo = resumoRows(size);
    addLegends(s);
    return s;
}

} // namespace r08::sample
