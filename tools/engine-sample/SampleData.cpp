#include "SampleData.h"

#include <QDateTime>

namespace r08::sample {

Table makeTable(QObject* owner, const QString& name, std::vector<FieldDef> fields)
{
    Table t;
    t.dataSet = new TClientDataSet(owner);
    t.dataSet->setObjectName(name);
    t.dataSet->createDataSet(std::move(fields));
    t.source = new TDataSource(owner, t.dataSet);
    t.pipeline = new TppBDEPipeline(owner);
    t.pipeline->setObjectName(QStringLiteral("pp") + name);
    t.pipeline->setDataSource(t.source);
    return t;
}

namespace {

FieldDef field(const char* name, DataType type) { return FieldDef{QString::fromLatin1(name), type}; }

QString statusText(int i)
{
    static const char* const destinations[] = {"UE", "CHI", "RUS", "EUA", "HK", "ARAB", "LIS", "COTA HILTON"};
    if (i % 17 == 5)
        return QStringLiteral("GRAXARIA - CONTAMINAÇÃO GASTROINTESTINAL");
    if (i % 41 == 13)  // longer than its cell: the row grows
        return QStringLiteral("UE, CHI, RUS, EUA, HK, ARAB, LIS, COTA HILTON, CANADÁ, MÉXICO, CHILE, "
                              "ISRAEL, EGITO, IRÃ, ARGÉLIA, FILIPINAS, CINGAPURA, JAPÃO");
    QStringList list;
    const int n = 1 + (i % 9 == 0 ? 7 : i % 3);
    for (int k = 0; k < n; ++k)
        list << QString::fromLatin1(destinations[(i + k) % 8]);
    return list.join(QStringLiteral(", "));
}

RowSet carcassRows(int chamber, int count, int& lotsOut, RowSet& lots)
{
    RowSet rows;
    rows.fieldDefs = {field("SEQ_LOTE", DataType::Int32),       field("SEQUENCIA_ABATE", DataType::Int32),
                      field("BANDA", DataType::String),          field("CLASSIFICACAO", DataType::String),
                      field("NUMERO_DIA", DataType::String),     field("ANOMALIAS", DataType::String),
                      field("STATUS", DataType::String),         field("GRAXARIA", DataType::Double),
                      field("TOTAL_CAMARA", DataType::Int32)};
    lots.fieldDefs = {field("LOTE", DataType::Int32)};
    int lot = 0;
    int inLot = 0;
    int lotSize = 0;
    for (int i = 0; i < count; ++i) {
        if (inLot == lotSize) {
            ++lot;
            inLot = 0;
            // Lots of very different sizes: small ones, and one larger than a column.
            lotSize = (lot % 5 == 2) ? 70 : 6 + (lot * 7 + chamber * 3) % 19;
            lots.records.push_back({10 * (chamber - 1) + lot});
        }
        ++inLot;
        const int sequence = 1 + i / 2;
        rows.records.push_back({lot, sequence, i % 2 ? QStringLiteral("B") : QStringLiteral("A"),
                                QStringLiteral("C%1").arg(1 + i % 4),
                                QStringLiteral("105%1").arg(1000000 + chamber * 5000 + i),
                                i % 11 == 3 ? QStringLiteral("A%1").arg(i % 7) : QString(), statusText(i),
                                i % 17 == 5 ? 1.0 : 0.0, count});
    }
    lotsOut = lot;
    return rows;
}

} // namespace

SampleRows makeSampleRows(const SampleSize& size)
{
    SampleRows s;
    s.chambers.fieldDefs = {field("NUMERO_CAMARA", DataType::Int32),      field("CAMARA", DataType::String),
                            field("DATA_FECHAMENTO", DataType::DateTime), field("MATURACAO", DataType::String),
                            field("DATA_ABATE", DataType::Date),          field("LINHA", DataType::String),
                            field("USUARIO", DataType::String)};
    const QDate day(2024, 3, 14);
    for (int c = 1; c <= size.chambers; ++c) {
        // A chamber without a closing time prints nothing after its label.
        const QVariant closing = c == 3 ? QVariant() : QVariant(QDateTime(day, QTime(17, 5 * c)));
        s.chambers.records.push_back({c, QStringLiteral("%1 - CÂMARA DE RESFRIAMENTO %1").arg(c), closing,
                                      c % 2 ? QStringLiteral("EM MATURAÇÃO") : QStringLiteral("LIBERADA"), day,
                                      QStringLiteral("LINHA 1 - BOVINOS"), QStringLiteral("operador")});
        // The first chamber is large, one is empty, the others vary.
        const int count = c == 1 ? size.carcassesPerChamber
                          : c == size.chambers && size.chambers > 2 ? 0
                                                                    : size.carcassesPerChamber / 3 + 7 * c;
        RowSet lots;
        int lotCount = 0;
        s.carcassesByChamber.push_back(carcassRows(c, count, lotCount, lots));
        s.lotsByChamber.push_back(std::move(lots));
    }
    s.summary.fieldDefs = {field("CAMARA", DataType::String),   field("CLASSIFICACAO", DataType::String),
                           field("STATUS", DataType::String),   field("ANOMALIAS", DataType::String),
                           field("TOTAL", DataType::Int32),     field("DESCLASSIFICADOS", DataType::Int32),
                           field("CLASSIFICADOS", DataType::Int32)};
    for (int i = 0; i < size.summaryRows; ++i) {
        const QString anomalies = i % 4 == 1 ? QStringLiteral("A1 - HEMATOMA\n\nA3 - CONTUSÃO MÚLTIPLA EM QUARTO TRASEIRO")
                                             : QString();
        s.summary.records.push_back({QStringLiteral("%1 - CÂMARA %1").arg(1 + i % size.chambers),
                                     QStringLiteral("C%1").arg(1 + i % 4), statusText(i * 3), anomalies,
                                     20 + i * 13, i % 3, 20 + i * 13 - i % 3});
    }
    s.legend.fieldDefs = {field("DESCRICAO", DataType::String)};
    for (int i = 1; i <= 4; ++i)
        s.legend.records.push_back({QStringLiteral("C%1 - CLASSIFICAÇÃO DE EXEMPLO NÚMERO %1").arg(i)});
    return s;
}

} // namespace r08::sample
