// Each rule of the adapter, run on the real cluster: the Oracle text, sent
// through the data layer as the module sends it, must give Oracle's answer.
#include "Connection.h"
#include "Error.h"
#include "PrintQString.h"
#include "Query.h"
#include "SuiteSessionRules.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace r08;

namespace {

class ServerAnswers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new test::TestDatabase("dialect");
        // The rows give t_valor a row of nulls and negative and fractional values. Camara 3 is
        // inactive, and the aberturas fall on two dates with maturacao 1 and 0.
        db_->execAsAdmin(
            "CREATE TABLE zelmo_mat.t_camara (id numeric(9,0) PRIMARY KEY, codigo numeric(4,0),"
            " descricao varchar(40), ativo numeric(1,0));"
            "CREATE TABLE zelmo_pec.t_abertura (id_camara numeric(9,0), data_abate timestamp(0),"
            " maturacao numeric(1,0));"
            "CREATE TABLE zelmo_pec.t_valor (id numeric(9,0), valor numeric(10,2), texto varchar(20),"
            " uf char(3));"
            "INSERT INTO zelmo_mat.t_camara VALUES (1, 3, 'Câmara três', 1), (2, 7, 'Câmara sete', 1),"
            " (3, 13, 'Câmara treze', 0);"
            "INSERT INTO zelmo_pec.t_abertura VALUES (1, '2026-01-15', 1), (2, '2026-01-16', 0),"
            " (3, '2026-01-15', 0);"
            "INSERT INTO zelmo_pec.t_valor VALUES (1, 5.80, 'a', 'SP'), (2, NULL, NULL, NULL),"
            " (3, 0.50, 'c', 'MG'), (4, -0.25, 'd', 'RJ'), (5, 100.00, 'e', 'PR');");
    }
    static void TearDownTestSuite() { delete db_; }

    void SetUp() override
    {
        // The suite's rules, as the module's connections carry them: the role
        // is enabled by its password, and the planner settings apply.
        db_->configure(connection_);
        connection_.setSessionRules(session::suiteSessionRules());
        connection_.open();
        // The role's password is read from the environment. The statement is sent after open(), so
        // each test runs as that role.
        execute("SET ROLE ZELMO_USER IDENTIFIED BY " + qEnvironmentVariable("ZELMO_ROLE_PASSWORD"));
    }

    // bind runs after setText, so the parameters named in the text exist when it sets them.
    void execute(const QString& sql, const std::function<void(TFDQuery&)>& bind = {})
    {
        TFDQuery q(nullptr, &connection_);
        q.sql().setText(sql);
        if (bind)
            bind(q);
        q.execSQL();
    }

    // Every row of a query, its columns joined by '|', nulls as <null>.
    QStringList rows(const QString& sql, const std::function<void(TFDQuery&)>& bind = {})
    {
        TFDQuery q(nullptr, &connection_);
        q.sql().setText(sql);
        if (bind)
            bind(q);
        q.open();
        QStringList result;
        for (; !q.eof(); q.next()) {
            QStringList values;
            for (int i = 0; i < q.fieldCount(); ++i)
                values << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString());
            result << values.join(u'|');
        }
        return result;
    }

    QString value(const QString& sql, const std::function<void(TFDQuery&)>& bind = {})
    {
        const QStringList all = rows(sql, bind);
        // "<no row>" tells an empty result apart from a null first column.
        return all.isEmpty() ? QStringLiteral("<no row>") : all.front();
    }

    static test::TestDatabase* db_;
    TFDConnection connection_;
};

test::TestDatabase* ServerAnswers::db_ = nullptr;

} // namespace

TEST_F(ServerAnswers, DecodeMatchesNullWithNull)
{
    // Row 2 has a null valor and matches the NULL search, giving "nulo". 5.80 matches 5.8, giving
    // "cinco"; every other row gets the default "outro".
    EXPECT_EQ(rows("SELECT DECODE(valor, NULL, 'nulo', 5.8, 'cinco', 'outro') FROM ZELMO_PEC.T_VALOR ORDER BY id"),
              QStringList({"cinco", "nulo", "outro", "outro", "outro"}));
    EXPECT_EQ(value("SELECT DECODE(texto, 'x', 1) R FROM ZELMO_PEC.T_VALOR WHERE id = 1"), "<null>")
        << "no match and no default: null";
}

TEST_F(ServerAnswers, ConcatenationCountsNullsAsEmptyAndWritesNumbersAsOracle)
{
    // In row 2 both nulls concatenate as empty, giving "v/". NULL || NULL stays null because no
    // operand has a value. 0.50 is written ".5", -0.25 "-.25" and 100.00 "100".
    EXPECT_EQ(rows("SELECT 'v' || valor || '/' || texto || NULL, NULL || NULL, '<= ' || valor "
                   "FROM ZELMO_PEC.T_VALOR ORDER BY id"),
              QStringList({"v5.8/a|<null>|<= 5.8", "v/|<null>|<= ", "v.5/c|<null>|<= .5",
                           "v-.25/d|<null>|<= -.25", "v100/e|<null>|<= 100"}));
    // The char(3) value 'SP' keeps its pad as "SP ". The literal 1.50 is written 1.5 and -0.5 is
    // written -.5.
    EXPECT_EQ(value("SELECT '[' || uf || ']' || 1.50 || -0.5 FROM ZELMO_PEC.T_VALOR WHERE id = 1"),
              "[SP ]1.5-.5")
        << "a char(3) keeps its blank, literals as Oracle writes them";
    EXPECT_EQ(value("SELECT TO_CHAR(id) || ' - ' || :t FROM ZELMO_PEC.T_VALOR WHERE id = :i",
                    [](TFDQuery& q) {
                        q.paramByName("t").setAsString("x");
                        q.paramByName("i").setAsFloat(3);
                    }),
              "3 - x");
}

TEST_F(ServerAnswers, SubstrCountsAZeroStartAsOneAndGivesNullPastTheEnd)
{
    // Traced: start 0 acts as 1, giving abc. 'abc' from 5 is past the end, so null. -2 gives the
    // last two, ef; -9 lies before the start, so null. 12345 from 2 for 2 gives 23. valor 5.80
    // reads as text "5.8", so 0,2 gives "5.". The binds 0,2 give ab.
    EXPECT_EQ(value("SELECT SUBSTR('abcdef', 0, 3), SUBSTR('abcdef', 1, 3), SUBSTR('abc', 5), "
                    "SUBSTR('abcdef', -2), SUBSTR('abcdef', -9), SUBSTR(12345, 2, 2), SUBSTR(valor, 0, 2), "
                    "SUBSTR('abcdef', :p, :n) FROM ZELMO_PEC.T_VALOR WHERE id = 1",
                    [](TFDQuery& q) {
                        q.paramByName("p").setAsFloat(0);
                        q.paramByName("n").setAsFloat(2);
                    }),
              "abc|abc|<null>|ef|<null>|23|5.|ab");
}

TEST_F(ServerAnswers, OuterJoinsWrittenEitherWayKeepTheRowsWithoutAMatch)
{
    const QStringList all = {"3|1", "7|<null>", "13|1"};
    // Camara 1's abertura on the 15th has maturacao 1. Camara 2's abertura is on the 16th, so the
    // (+) date condition leaves it unmatched and null. Camara 3 matches with maturacao 0.
    EXPECT_EQ(rows("SELECT C.CODIGO, H.MATURACAO FROM ZELMO_MAT.T_CAMARA C, ZELMO_PEC.T_ABERTURA H "
                   "WHERE C.ID = H.ID_CAMARA(+) AND H.DATA_ABATE(+) = '2026-01-15' ORDER BY C.CODIGO"),
              QStringList({"3|1", "7|<null>", "13|0"}));
    // The view gives the constant 1 for each abertura on the bound date, so camara 3 now shows 1.
    EXPECT_EQ(rows("SELECT C.CODIGO, H.M FROM ZELMO_MAT.T_CAMARA C, "
                   "(SELECT HH.ID_CAMARA, 1 M FROM ZELMO_PEC.T_ABERTURA HH WHERE HH.DATA_ABATE = :d) H "
                   "WHERE H.ID_CAMARA(+) = C.ID ORDER BY C.CODIGO",
                   [](TFDQuery& q) { q.paramByName("d").setAsDate(QDate(2026, 1, 15)); }),
              all)
        << "(+) on the left side, on an inline view";
    EXPECT_EQ(rows("SELECT C.CODIGO, H.MATURACAO FROM ZELMO_MAT.T_CAMARA C, ZELMO_PEC.T_ABERTURA H "
                   "WHERE C.ID = H.ID_CAMARA(+) AND H.DATA_ABATE(+) = '2026-01-15' AND H.MATURACAO = 1 "
                   "ORDER BY C.CODIGO"),
              QStringList({"3|1"}))
        << "a plain filter on the outer table removes the rows without a match, as on Oracle";
    // For camara 1, maturacao 1 finds value row 1, so NVL gives 1 and NOT EXISTS holds. For
    // camaras 2 and 3, maturacao 0 finds no row, NVL gives 0, and the sub-query has a row.
    EXPECT_EQ(rows("SELECT C.CODIGO FROM ZELMO_MAT.T_CAMARA C WHERE NOT EXISTS ("
                   "SELECT 1 FROM ZELMO_PEC.T_ABERTURA H, ZELMO_PEC.T_VALOR V "
                   "WHERE H.ID_CAMARA = C.ID AND H.MATURACAO = V.ID(+) AND NVL(V.ID, 0) = 0) "
                   "ORDER BY C.CODIGO"),
              QStringList({"3"}))
        << "inside an EXISTS sub-query: maturação 0 finds no value row";
}

TEST_F(ServerAnswers, WmConcatJoinsTheValuesAsOracleWritesThem)
{
    execute("INSERT INTO ZELMO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 3)");
    // 7.50 comes back as 7.5 when joined.
    execute("INSERT INTO ZELMO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 7.50)");
    const QString joined = value("SELECT NVL(SUBSTR((SELECT TO_CHAR(WM_CONCAT(NUMERO)) FROM ZELMO.CLAUSULA_IN C "
                                 "WHERE C.CHAVE = 1), 1, 160), '<Todas>') F FROM DUAL");
    // The parts are sorted because the order in which the aggregate joins its values is not fixed.
    QStringList parts = joined.split(u',');
    parts.sort();
    EXPECT_EQ(parts, QStringList({"3", "7.5"})) << joined.toStdString();
    // Key 2 has no rows, so the aggregate is null and NVL gives '<Todas>'.
    EXPECT_EQ(value("SELECT NVL(SUBSTR((SELECT TO_CHAR(WM_CONCAT(NUMERO)) FROM ZELMO.CLAUSULA_IN C "
                    "WHERE C.CHAVE = 2), 1, 160), '<Todas>') F FROM DUAL"),
              "<Todas>");
}

TEST_F(ServerAnswers, ToCharWritesNumbersWithoutTrailingZeros)
{
    EXPECT_EQ(rows("SELECT TO_CHAR(valor) FROM ZELMO_PEC.T_VALOR ORDER BY id"),
              QStringList({"5.8", "<null>", ".5", "-.25", "100"}));
    // The date is written day/month/year.
    EXPECT_EQ(value("SELECT TO_CHAR(DATA_ABATE) FROM ZELMO_PEC.T_ABERTURA WHERE ID_CAMARA = 2"), "16/01/2026");
}

TEST_F(ServerAnswers, UserIsTheLoginUserAfterSetRoleAndSysdateComesFromDual)
{
    // USER stays the login user, upper-cased, not the role taken by SET ROLE.
    EXPECT_EQ(value("SELECT TRIM(USER) USUARIO FROM DUAL"), test::TestDatabase::loginUser().toUpper());
    TFDQuery q(nullptr, &connection_);
    q.sql().setText("SELECT SYSDATE \"Data\" FROM DUAL");
    q.open();
    const QDateTime server = q.fieldByName("Data").asDateTime();
    // Two minutes of difference are allowed between the server's clock and this machine's.
    EXPECT_LT(qAbs(server.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(server.time().msec(), 0) << "whole seconds, as an Oracle DATE";
}

TEST_F(ServerAnswers, PackageMembersWithAndWithoutArgumentLists)
{
    // This reads 0 before any SET_EMPRESA in this session.
    EXPECT_EQ(value("SELECT ZELMO.PKG_ZELMO.GET_EMPRESA FROM DUAL"), "0");
    execute("BEGIN ZELMO.PKG_ZELMO.SET_EMPRESA(:empresa); END;",
            [](TFDQuery& q) { q.paramByName("empresa").setAsFloat(7); });
    EXPECT_EQ(value("SELECT ZELMO.PKG_ZELMO.GET_EMPRESA, ZELMO.PKG_ZELMO.GET_EMPRESA() FROM DUAL"), "7|7");
    EXPECT_EQ(value("SELECT ZELMO.PERMISSAO_EMPRESA(7) FROM DUAL").isEmpty(), false);
}

TEST_F(ServerAnswers, QuotedUpperCaseNamesAndResultNamesReadAsOnOracle)
{
    TFDQuery q(nullptr, &connection_);
    q.sql().setText("SELECT \"ATIVO\", C.\"DESCRICAO\" \"Descrição\", C.CODIGO \"Código\", C.ID id_camara "
                    "FROM ZELMO_MAT.\"T_CAMARA\" C WHERE C.ID = 1");
    q.open();
    // The unquoted alias id_camara comes back upper-cased. Quoted aliases keep their case and
    // accents.
    EXPECT_EQ(q.fieldNames(), QStringList({"ATIVO", "Descrição", "Código", "ID_CAMARA"}));
    EXPECT_EQ(q.fieldByName("Descrição").asString(), "Câmara três");
}

TEST_F(ServerAnswers, InlineViewsWithoutAliasAndTheSearchDialogWrappers)
{
    EXPECT_EQ(rows("SELECT * FROM (SELECT CODIGO FROM ZELMO_MAT.T_CAMARA WHERE ATIVO = 1) ORDER BY CODIGO"),
              QStringList({"3", "7"}));
    const QString picker = "SELECT 0 SEL, C.CODIGO \"Código\", C.DESCRICAO \"Descrição\", C.ATIVO "
                           "FROM ZELMO_MAT.T_CAMARA C ORDER BY C.CODIGO";
    // Codes 3 and 13 both contain 3 as text, but camara 13 is inactive. The condition after the
    // ORDER BY marker continues the WHERE clause.
    EXPECT_EQ(rows("SELECT T.*  FROM (\n" + picker + "\n) T \n/* Clausula WHERE */\n"
                   "WHERE Upper(\"Código\") LIKE '%3%' \n/* Clausula ORDER BY */\n AND ATIVO = 1 "),
              QStringList({"0|3|Câmara três|1"}))
        << "a search on a number column compares its text, as on Oracle";
    // All three descriptions contain a t.
    EXPECT_EQ(rows("SELECT * FROM (\n" + picker + "\n)\n/* Clausula WHERE */\nWHERE \"Descrição\" LIKE '%t%' \n"
                   "/* Clausula ORDER BY */\nORDER BY \"Descrição\""),
              QStringList({"0|7|Câmara sete|1", "0|13|Câmara treze|0", "0|3|Câmara três|1"}));
}

TEST_F(ServerAnswers, DeleteWithoutFromAndABindUsedTwice)
{
    // Key 4 is inserted twice, with numbers 3 and 4.
    for (int n : {3, 4})
        execute("INSERT INTO ZELMO.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
                [n](TFDQuery& q) {
                    q.paramByName("CHAVE").setAsInteger(4);
                    q.paramByName("DADOS").setAsInteger(n);
                });
    // :k and :K are one bind used three times. 4 - 1 = 3 and 4 both match, so the count is 2.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELMO.CLAUSULA_IN WHERE CHAVE = :k AND NUMERO IN (:k - 1, :K)",
                    [](TFDQuery& q) { q.paramByName("k").setAsFloat(4); }),
              "2");
    execute("DELETE ZELMO.CLAUSULA_IN WHERE CHAVE = :Chave", [](TFDQuery& q) { q.paramByName("Chave").setAsInteger(4); });
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 4"), "0");
}

TEST_F(ServerAnswers, AnonymousBlocksRunTheirCallsInOrderWithTheirBinds)
{
    // The block's second call sets DateStyle, read back below; the first sets the value
    // GET_EMPRESA returns.
    execute("BEGIN\n  ZELMO.PKG_ZELMO.SET_EMPRESA(:empresa);\n  ZELMO.SET_NLS_PARAMETERS;\nEND;",
            [](TFDQuery& q) { q.paramByName("empresa").setAsFloat(12); });
    EXPECT_EQ(value("SELECT ZELMO.PKG_ZELMO.GET_EMPRESA FROM DUAL"), "12");
    EXPECT_EQ(value("SELECT current_setting('DateStyle') FROM DUAL"), "ISO, DMY");
}

TEST_F(ServerAnswers, DayMonthYearLiteralsReadAsTheSuiteWritesThem)
{
    execute("BEGIN ZELMO.SET_NLS_PARAMETERS; END;");
    // Day-first reading makes '16/01/2026' 16 January, which is camara 2's date. '01/02/2026' is 1
    // February, a date with no row.
    EXPECT_EQ(rows("SELECT H.ID_CAMARA FROM ZELMO_PEC.T_ABERTURA H WHERE H.DATA_ABATE = '16/01/2026'"),
              QStringList({"2"}));
    EXPECT_EQ(rows("SELECT H.ID_CAMARA FROM ZELMO_PEC.T_ABERTURA H WHERE H.DATA_ABATE = '01/02/2026'"),
              QStringList());
}
