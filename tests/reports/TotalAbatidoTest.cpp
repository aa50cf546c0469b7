/*
 * Loads the report fixture into its own database, then applies a fixed series of SQL changes one
 * after another. After each change, totals() lists every production line on two days with the
 * total from the database function beside a direct count. The test compares the two columns row by
 * row.
 */
#include "TestDatabase.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The database keeps the traced animals per line and day for the report's
// TOTAL_ABATIDO_RASTREADO. Whatever changes carcasses, lots or orders, the
// kept total must equal a fresh count.
class TotalAbatidoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // R08_SOURCE_DIR is joined to the path at compile time, so the fixture is read from the
        // source tree.
        QFile fixture(QStringLiteral(R08_SOURCE_DIR "/tests/reports/report_fixture.sql"));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        db_.execAsAdmin(QString::fromUtf8(fixture.readAll()));
    }

    // "line|day|kept|counted" for every line and day that has or had carcasses.
    QStringList totals()
    {
        // Every line is crossed with both days, so a line or day with no carcasses is checked too,
        // expecting zero. The direct count takes only carcasses with an ear tag, reached through
        // lot and order to the order's line.
        return db_.queryAsAdmin(
            "SELECT k.linha, k.dia::date,"
            "       zelmo_pec.pkg_ordem_compra_gado__total_abatido_rastreado(k.linha, k.dia),"
            "       (SELECT count(*) FROM zelmo_pec.registro_abate r"
            "          JOIN zelmo_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate"
            "          JOIN zelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado"
            "         WHERE o.id_linha_producao = k.linha AND r.data_abate = k.dia"
            "           AND r.numero_brinco IS NOT NULL)"
            "  FROM (SELECT lp.id_linha_producao AS linha, d.dia"
            "          FROM zelmo_pcp.linha_producao lp,"
            "               (VALUES ('2024-05-09'::timestamp), ('2024-05-10')) d(dia)) k"
            " ORDER BY 1, 2");
    }

    r08::test::TestDatabase db_{"total_abatido"};
};

struct Change {
    const char* what;
    const char* sql;
};

TEST_F(TotalAbatidoTest, KeptTotalsFollowEveryChange)
{
    // Changes accumulate: each runs on the result of the ones before. "SELECT 1" checks the
    // fixture as loaded. The insert adds 30 carcasses to lot 501 on 2024-05-10; g = 3, 6, …, 30
    // get no tag, so 20 of them should count.
    const Change changes[] = {
        {"the fixture as loaded", "SELECT 1"},
        {"a carcass gets its ear tag",
         "UPDATE zelmo_pec.registro_abate SET numero_brinco = 105000000000005 WHERE id_registro_abate = 5"},
        {"a carcass moves to the day before",
         "UPDATE zelmo_pec.registro_abate SET data_abate = '2024-05-09' WHERE id_registro_abate = 7"},
        {"carcasses are deleted",
         "DELETE FROM zelmo_pec.historico_anomalia WHERE id_registro_abate IN (1, 2);"
         "DELETE FROM zelmo_pec.registro_abate_destino WHERE id_registro_abate IN (1, 2);"
         "DELETE FROM zelmo_pec.registro_abate WHERE id_registro_abate IN (1, 2)"},
        {"a lot moves to another line's order",
         "UPDATE zelmo_pec.lote_abate SET id_ordem_compra_gado = 2 WHERE id_lote_abate = 502"},
        {"an order moves to another line",
         "UPDATE zelmo_pec.ordem_compra_gado SET id_linha_producao = 1 WHERE id_ordem_compra_gado = 2"},
        {"carcasses are inserted in one statement",
         "INSERT INTO zelmo_pec.registro_abate (id_registro_abate, id_lote_abate, codigo_empresa, data_abate,"
         " sequencia_abate, numero_brinco)"
         " SELECT 1000 + g, 501, 1, '2024-05-10', 100 + g, CASE WHEN g % 3 = 0 THEN NULL ELSE g END"
         "   FROM generate_series(1, 30) g"},
    };
    for (const Change& change : changes) {
        db_.execAsAdmin(QString::fromUtf8(change.sql));
        for (const QString& row : totals()) {
            // cells hold line, day, the function's total and the direct count, in that order.
            const QStringList cells = row.split(u'|');
            EXPECT_EQ(cells[2], cells[3]) << change.what << ": line " << cells[0].toStdString() << ", day "
                                          << cells[1].toStdString();
        }
    }
}

} // namespace
