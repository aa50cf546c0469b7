// Oracle text in, PostgreSQL text out: one table of cases per rule of
// docs/postgresql.md, plus the Oracle syntax that must pass as it is.
#include "PrintQString.h"
#include "dialect/Translator.h"

#include <gtest/gtest.h>

using namespace r08::dialect;

namespace {

// The statements of a translation joined by "; ", bind positions as :NAME and
// fixed values as <fixo>.
QString translated(const QString& oracle)
{
    // Composes each statement with a callback that chooses the text for every placeholder. Fixed
    // values print as <fixo>, so a case compares the same whatever value the translator fixed.
    QStringList statements;
    for (const Statement& statement : translateToPostgres(oracle).statements)
        statements << statement.compose([](const Placeholder& p) {
            return p.fixedValue ? QStringLiteral("<fixo>") : u':' + p.name;
        });
    return statements.join(QStringLiteral("; "));
}

// One table row: the Oracle input and the expected PostgreSQL text, both read as UTF-8.
struct Case {
    const char* oracle;
    const char* postgres;
};

// A TranslationError in one case is turned into a failure that shows the input and the
// translator's message. The remaining cases of the table still run.
void expectTranslations(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(translated(QString::fromUtf8(c.oracle)), QString::fromUtf8(c.postgres)) << c.oracle;
        } catch (const TranslationError& e) {
            ADD_FAILURE() << c.oracle << "\n  " << e.message().toStdString();
        }
    }
}

} // namespace

// A quoted name written all in upper case goes to lower case, which is how PostgreSQL stores an
// unquoted name. Mixed-case quoted aliases keep their case, and an alias written without AS gains
// it. A name with ? or : inside quotes is rewritten as a U& escape (\003f, \003a), so no such
// character is left outside a string literal.
TEST(Translation, QuotedUpperCaseNamesGoLowerCaseOthersStayAsWritten)
{
    expectTranslations({
        {R"(SELECT "ATIVO", "SEL", "COD_1", "DESCRIÇÃO" FROM T)",
         R"(SELECT "ativo", "sel", "cod_1", "descrição" FROM T)"},
        {R"(SELECT x "Descrição", y "Data", z "DATA ABATE" FROM T)",
         R"(SELECT x AS "Descrição", y AS "Data", z AS "DATA ABATE" FROM T)"},
        {R"(SELECT T."CODIGO" FROM ZELMO."CAMARA" T)", R"(SELECT T."codigo" FROM ZELMO."camara" T)"},
        {"SELECT codigo Codigo FROM zelmo_mat.camara", "SELECT codigo AS Codigo FROM zelmo_mat.camara"},
        // Names PostgreSQL reserves or cannot read unquoted, in the form it folds them to.
        {"SELECT t.limit, do FROM t", R"(SELECT t."limit", "do" FROM t)"},
        {"SELECT NUM#1 FROM t", R"(SELECT "num#1" FROM t)"},
        // Qt would take ? and :x for bind positions even inside a quoted name.
        {R"(SELECT "Qual?" FROM t)", R"(SELECT U&"Qual\003f" FROM t)"},
        {R"(SELECT "a:b" FROM t)", R"(SELECT U&"a\003ab" FROM t)"},
    });
}

// SCHEMA.PACKAGE.MEMBER becomes schema.package__member, lower-cased whatever the input case, and a
// bare call gains "()". "FROM DUAL" disappears. Spaces after "(" are dropped, named arguments "p
// => 1" pass as they are, and Upper's argument is wrapped in pg_temp.r08_to_text.
TEST(Translation, PackageMembersAndServerFunctions)
{
    expectTranslations({
        {"SELECT ZELMO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID, 'A') S FROM R",
         "SELECT zelmo_pec.pkg_destino_abate__concatena_destino_camara(R.ID, 'A') AS S FROM R"},
        {"SELECT LOGOTIPO FROM ZELMO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ZELMO.PKG_ZELMO.GET_EMPRESA",
         "SELECT LOGOTIPO FROM ZELMO_FIS.EMPRESA WHERE CODIGO_EMPRESA = zelmo.pkg_zelmo__get_empresa()"},
        {"SELECT Zelmo.Pkg_Zelmo.Get_Empresa() FROM DUAL", "SELECT zelmo.pkg_zelmo__get_empresa()"},
        {"SELECT ZELMO.PERMISSAO_EMPRESA( e.codigo_empresa) FROM zelmo_fis.empresa e",
         "SELECT zelmo.permissao_empresa(e.codigo_empresa) FROM zelmo_fis.empresa e"},
        {"SELECT ZELMO.F(p => 1) FROM DUAL", "SELECT zelmo.f(p => 1)"},
        {"SELECT count(*), sum(DISTINCT x), Upper(y) FROM t",
         "SELECT count(*), sum(DISTINCT x), upper(pg_temp.r08_to_text(y)) FROM t"},
    });
}

// Each procedure call in BEGIN ... END turns into a separate SELECT, in order. The "null;"
// statement produces nothing, so the third block yields exactly two statements.
TEST(Translation, AnonymousBlocksRunOneSelectPerCall)
{
    expectTranslations({
        {"BEGIN ZELMO.SET_NLS_PARAMETERS; END;", "SELECT zelmo.set_nls_parameters()"},
        {"BEGIN ZELMO.PKG_ZELMO.SET_EMPRESA(:empresa); END;", "SELECT zelmo.pkg_zelmo__set_empresa(:empresa)"},
        {"begin\n  zelmo.pkg_zelmo.set_empresa(:e);\n  null;\n  zelmo.set_nls_parameters();\nend;",
         "SELECT zelmo.pkg_zelmo__set_empresa(:e); SELECT zelmo.set_nls_parameters()"},
        {"BEGIN P(:a, :b); END;", "SELECT p(:a, :b)"},
    });
}

// The SetRoleRule callback gets one RoleRequest per SET ROLE ... IDENTIFIED BY, and its
// Translation is used in place of the statement. This rule records each request and returns
// "SELECT 1".
TEST(Translation, SetRoleWithAPasswordIsWrittenByTheConfiguredRule)
{
    std::vector<RoleRequest> requests;
    const SetRoleRule rule = [&](const RoleRequest& request) {
        requests.push_back(request);
        Statement statement;
        statement.pieces = {QStringLiteral("SELECT 1")};
        return Translation{{statement}};
    };
    // The rule is passed as the first member of the options braces.
    EXPECT_EQ(translateToPostgres("SET ROLE zelmo_user IDENTIFIED BY Abc123XYZ;", {rule}).statements[0].compose({}),
              "SELECT 1");
    translateToPostgres(R"(SET ROLE "ZELMO_USER" IDENTIFIED BY "p w;d")", {rule});
    ASSERT_EQ(requests.size(), 2u);
    // An unquoted name is stored upper-cased for Oracle and lower-cased for PostgreSQL. A quoted
    // name stays quoted on the PostgreSQL side. The quoted password keeps its spaces and
    // semicolon.
    EXPECT_EQ(requests[0].storedName, "ZELMO_USER");
    EXPECT_EQ(requests[0].postgresName, "zelmo_user");
    EXPECT_EQ(requests[0].password, "Abc123XYZ") << "as written, not upper-cased";
    EXPECT_EQ(requests[1].storedName, "ZELMO_USER");
    EXPECT_EQ(requests[1].postgresName, R"("zelmo_user")");
    EXPECT_EQ(requests[1].password, "p w;d");

    // Without a rule, a password makes the translation throw, and the error text must not contain
    // the password.
    try {
        translateToPostgres("SET ROLE ZELMO_USER IDENTIFIED BY segredo123");
        ADD_FAILURE() << "translated without a rule";
    } catch (const TranslationError& e) {
        EXPECT_FALSE(e.message().contains(QLatin1String("segredo"))) << e.message().toStdString();
    }
    // With no IDENTIFIED BY clause no rule is consulted, and the statement passes as written.
    EXPECT_EQ(translated("SET ROLE ZELMO_USER"), "SET ROLE ZELMO_USER") << "no password: as it is";
}

// DECODE becomes CASE with IS NOT DISTINCT FROM, so a NULL search value matches a NULL operand as
// Oracle's DECODE does. A leftover last argument becomes ELSE, and an even count of arguments
// leaves no ELSE. NVL inside the operand is still translated to COALESCE.
TEST(Translation, DecodeMatchesNullWithNull)
{
    expectTranslations({
        {"SELECT DECODE(H.MATURACAO,1,'MATURAÇÃO','SEM MATURAÇÃO') FROM H",
         "SELECT CASE WHEN H.MATURACAO IS NOT DISTINCT FROM 1 THEN 'MATURAÇÃO' ELSE 'SEM MATURAÇÃO' END FROM H"},
        {"SELECT DECODE(x, NULL, 'nulo', 1, 'um') FROM t",
         "SELECT CASE WHEN x IS NOT DISTINCT FROM NULL THEN 'nulo' WHEN x IS NOT DISTINCT FROM 1 THEN 'um' END FROM t"},
        {"SELECT DECODE(a + b, c, 1, 2) FROM t",
         "SELECT CASE WHEN a + b IS NOT DISTINCT FROM c THEN 1 ELSE 2 END FROM t"},
        {"SELECT DECODE(NVL(PR.U, 0),1, 'A', 'AB') FROM PR",
         "SELECT CASE WHEN COALESCE(PR.U, 0) IS NOT DISTINCT FROM 1 THEN 'A' ELSE 'AB' END FROM PR"},
    });
}

// SUBSTR start 0 becomes 1, and the result is wrapped in NULLIF(..., '') so an empty result is
// NULL. A negative or bound start, or a bound length, goes to pg_temp.r08_substr instead, since
// its value is not known at translation. TO_CHAR of a literal is folded to text (5.80 becomes
// '5.8'). TO_CHAR with a format maps to to_char. WM_CONCAT becomes string_agg with ',', and the
// TO_CHAR around it is dropped.
TEST(Translation, NvlSubstrToCharAndWmConcat)
{
    expectTranslations({
        {"SELECT NVL(a, b) FROM t", "SELECT COALESCE(a, b) FROM t"},
        {"SELECT SUBSTR(x, 0, 40) FROM t", "SELECT NULLIF(SUBSTR(pg_temp.r08_to_text(x), 1, 40), '') FROM t"},
        {"SELECT SUBSTR('abc', 2) FROM t", "SELECT NULLIF(SUBSTR('abc', 2), '') FROM t"},
        {"SELECT SUBSTR(x, -3), SUBSTR(x, :p, 2), SUBSTR(x, 1, :n) FROM t",
         "SELECT pg_temp.r08_substr(pg_temp.r08_to_text(x), -3), pg_temp.r08_substr(pg_temp.r08_to_text(x), :p, 2), "
         "pg_temp.r08_substr(pg_temp.r08_to_text(x), 1, :n) FROM t"},
        {"SELECT TO_CHAR(LP.ID) FROM LP", "SELECT pg_temp.r08_to_text(LP.ID) FROM LP"},
        {"SELECT TO_CHAR(5.80), TO_CHAR('x') FROM DUAL", "SELECT '5.8', 'x'"},
        {"SELECT TO_CHAR(d, 'DD/MM/YYYY') FROM t", "SELECT to_char(d, 'DD/MM/YYYY') FROM t"},
        {"SELECT TO_CHAR(WM_CONCAT(NUMERO)) FROM ZELMO.CLAUSULA_IN C WHERE C.CHAVE = 1",
         "SELECT string_agg(pg_temp.r08_to_text(NUMERO), ',') FROM ZELMO.CLAUSULA_IN C WHERE C.CHAVE = 1"},
        {"SELECT wm_concat(DISTINCT x) FROM t", "SELECT string_agg(DISTINCT pg_temp.r08_to_text(x), ',') FROM t"},
    });
}

// SYSDATE turns into LOCALTIMESTAMP(0), and USER into upper(SESSION_USER); the alias "Data" also
// gains AS.
TEST(Translation, SysdateAndUser)
{
    expectTranslations({
        {R"(SELECT SYSDATE "Data" FROM DUAL)", R"(SELECT LOCALTIMESTAMP(0) AS "Data")"},
        {"SELECT NVL(H.D,SYSDATE) FROM H", "SELECT COALESCE(H.D, LOCALTIMESTAMP(0)) FROM H"},
        {"SELECT TRIM(USER) USUARIO FROM DUAL", "SELECT trim(upper(SESSION_USER)) AS USUARIO"},
    });
}

// A chain of || flattens into one CONCAT wrapped in NULLIF(..., ''), so NULL operands count as
// empty text and an all-empty result is NULL. Number literals are written as Oracle prints them:
// 0.50 becomes '.5', -0.5 becomes '-.5' and 007 becomes '7'. 1e3 is left to r08_to_text at run
// time. With Oracle's precedence, 'n' || 1 + 2 groups as ('n' || 1) + 2.
TEST(Translation, ConcatenationTreatsNullAsEmptyAndWritesNumbersAsOracle)
{
    expectTranslations({
        {"SELECT LP.SIF||' - '||LP.LOCAL FROM LP",
         "SELECT NULLIF(CONCAT(pg_temp.r08_to_text(LP.SIF), ' - ', pg_temp.r08_to_text(LP.LOCAL)), '') FROM LP"},
        {"SELECT '<= ' || 5.80, 'a' || 0.50, 'b' || -0.5, 'c' || 007, 'd' || 1e3 FROM DUAL",
         "SELECT NULLIF(CONCAT('<= ', '5.8'), ''), NULLIF(CONCAT('a', '.5'), ''), NULLIF(CONCAT('b', '-.5'), ''), "
         "NULLIF(CONCAT('c', '7'), ''), NULLIF(CONCAT('d', pg_temp.r08_to_text(1e3)), '')"},
        {"SELECT (a || 'x') || TO_CHAR(b) || NULL || :p FROM t",
         "SELECT NULLIF(CONCAT(pg_temp.r08_to_text(a), 'x', pg_temp.r08_to_text(b), NULL, pg_temp.r08_to_text(:p)), '') FROM t"},
        // Oracle gives || the precedence of + and -.
        {"SELECT 'n' || 1 + 2 FROM DUAL", "SELECT NULLIF(CONCAT('n', '1'), '') + 2"},
    });
}

// The column marked (+) names the outer table. That table leaves the FROM list and is attached
// with LEFT JOIN to the other table of its condition, and the marked conditions move into ON. In
// the third case D joins onto R and PR onto OC, while LP, R, T and OC keep their order. A table
// outer-joined to two others follows their CROSS JOIN, and a chain A to B to C joins in sequence.
TEST(Translation, OuterJoinsBecomeLeftJoinsAttachedToTheTablesTheyName)
{
    expectTranslations({
        {"SELECT * FROM C, H WHERE C.ID = H.ID(+)", "SELECT * FROM C LEFT JOIN H ON C.ID = H.ID"},
        {"SELECT * FROM H, C WHERE H.ID(+) = C.ID AND C.ATIVO = 1",
         "SELECT * FROM C LEFT JOIN H ON H.ID = C.ID WHERE C.ATIVO = 1"},
        // The rest of the list keeps its order.
        {"SELECT * FROM LP, D, R, T, OC, PR WHERE PR.E(+) = OC.E AND D.ID(+) = R.ID AND R.T = T.ID",
         "SELECT * FROM LP, R LEFT JOIN D ON D.ID = R.ID, T, OC LEFT JOIN PR ON PR.E = OC.E WHERE R.T = T.ID"},
        // A plain filter on the outer table stays a filter, as on Oracle.
        {"SELECT * FROM C, H WHERE C.ID = H.ID(+) AND NVL(H.M, 0) = 1",
         "SELECT * FROM C LEFT JOIN H ON C.ID = H.ID WHERE COALESCE(H.M, 0) = 1"},
        // Conditions of the outer table against constants join it too.
        {"SELECT * FROM C, H WHERE C.ID = H.ID(+) AND H.D(+) = :d",
         "SELECT * FROM C LEFT JOIN H ON C.ID = H.ID AND H.D = :d"},
        {"SELECT * FROM A, B, C WHERE A.X = C.X(+) AND B.Y = C.Y(+) AND A.K = B.K",
         "SELECT * FROM A CROSS JOIN B LEFT JOIN C ON A.X = C.X AND B.Y = C.Y WHERE A.K = B.K"},
        {"SELECT * FROM A, B, C WHERE A.X = B.X(+) AND B.Y = C.Y(+)",
         "SELECT * FROM A LEFT JOIN B ON A.X = B.X LEFT JOIN C ON B.Y = C.Y"},
        {"SELECT * FROM ZELMO.T1, ZELMO.T2 WHERE T1.A = T2.A(+)",
         "SELECT * FROM ZELMO.T1 LEFT JOIN ZELMO.T2 ON T1.A = T2.A"},
        {"SELECT * FROM C, (SELECT HH.ID FROM HIST HH WHERE HH.D = :d) H WHERE C.ID = H.ID(+)",
         "SELECT * FROM C LEFT JOIN (SELECT HH.ID FROM HIST HH WHERE HH.D = :d) H ON C.ID = H.ID"},
        {"SELECT 1 FROM R WHERE NOT EXISTS (SELECT 1 FROM HA hh, V vp WHERE hh.r = R.id "
         "AND hh.p = vp.P(+) AND nvl(vp.O,0) < 7)",
         "SELECT 1 FROM R WHERE NOT EXISTS (SELECT 1 FROM HA hh LEFT JOIN V vp ON hh.p = vp.P "
         "WHERE hh.r = R.id AND COALESCE(vp.O, 0) < 7)"},
    });
}

// DUAL and SYS.DUAL drop out of FROM, DELETE gains FROM and keywords are upper-cased. An inline
// view without an alias is named r08_vN in the order each one closes. In the nested case the inner
// view closes first, so it gets r08_v1 and the outer one r08_v2.
TEST(Translation, DualDeleteAndInlineViews)
{
    expectTranslations({
        {"SELECT 1 FROM DUAL", "SELECT 1"},
        {"SELECT 'GRAX' C FROM SYS.DUAL WHERE 'GRAX' IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 7)",
         "SELECT 'GRAX' AS C WHERE 'GRAX' IN (SELECT CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = 7)"},
        {"DELETE ZELMO.CLAUSULA_IN WHERE CHAVE = :Chave", "DELETE FROM ZELMO.CLAUSULA_IN WHERE CHAVE = :Chave"},
        {"delete from t x where x.a = 1", "DELETE FROM t x WHERE x.a = 1"},
        {"SELECT * FROM (SELECT 1 A FROM DUAL), (SELECT 2 B FROM DUAL) X, (SELECT 3 C FROM DUAL)",
         "SELECT * FROM (SELECT 1 AS A) r08_v1, (SELECT 2 AS B) X, (SELECT 3 AS C) r08_v2"},
        {"SELECT * FROM (SELECT * FROM (SELECT 1 A FROM DUAL))",
         "SELECT * FROM (SELECT * FROM (SELECT 1 AS A) r08_v1) r08_v2"},
    });
}

TEST(Translation, BindParametersKeepTheirNames)
{
    // Placeholders come in order of appearance, one per occurrence, so :x appears twice. Each
    // keeps its name as written.
    const Translation t = translateToPostgres("SELECT :Data_Abate, :DATA_ABATE, :x FROM DUAL WHERE :x > 0");
    ASSERT_EQ(t.statements.size(), 1u);
    std::vector<QString> names;
    for (const Placeholder& p : t.statements[0].placeholders)
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<QString>{"Data_Abate", "DATA_ABATE", "x", "x"}));
    // parameterNames skips single-quoted, double-quoted and commented text. It lists each name
    // once: :DATA_ABATE repeats :Data_Abate regardless of case, and the first spelling is kept.
    EXPECT_EQ(parameterNames("SELECT :Data_Abate, :DATA_ABATE, ':y', \":z\" /* :w */ -- :v\n, :x FROM t"),
              QStringList({"Data_Abate", "x"}));
}

// Comments vanish, keywords are upper-cased and aliases gain AS. LIKE gets r08_to_text on its left
// side and, when no ESCAPE is given, ESCAPE '' so a backslash stays literal. MINUS becomes EXCEPT
// and '' becomes NULL. q'[...]' and N'...' turn into plain literals. NUMBER(4) becomes
// numeric(4,0), DATE becomes timestamp(0) without time zone, and LEFT OUTER JOIN becomes LEFT
// JOIN. The SET target loses its table qualifier.
TEST(Translation, EverythingElsePassesAsWritten)
{
    expectTranslations({
        {"SELECT /*PRG# 8425*/ T.*, count(1) over() TOTAL_CAMARA FROM T -- fim\nORDER BY T.SEQ_LOTE, T.BANDA DESC",
         "SELECT T.*, count(1) OVER () AS TOTAL_CAMARA FROM T ORDER BY T.SEQ_LOTE, T.BANDA DESC"},
        {"SELECT DISTINCT a, row_number() over (partition by b order by c desc nulls last) r FROM t "
         "GROUP BY a HAVING count(*) > 1",
         "SELECT DISTINCT a, row_number() OVER (PARTITION BY b ORDER BY c DESC NULLS LAST) AS r FROM t "
         "GROUP BY a HAVING count(*) > 1"},
        {"SELECT CASE WHEN a IS NULL THEN 0 WHEN a BETWEEN 1 AND 9 THEN 1 ELSE 2 END, CASE b WHEN 1 THEN 'x' END FROM t",
         "SELECT CASE WHEN a IS NULL THEN 0 WHEN a BETWEEN 1 AND 9 THEN 1 ELSE 2 END, CASE b WHEN 1 THEN 'x' END FROM t"},
        {"SELECT a FROM t WHERE NOT (LP.SIF IS NULL) AND b NOT IN (1, 2) AND c IS NOT NULL AND d NOT LIKE 'x\\_%' ESCAPE '\\'",
         "SELECT a FROM t WHERE NOT (LP.SIF IS NULL) AND b NOT IN (1, 2) AND c IS NOT NULL "
         "AND pg_temp.r08_to_text(d) NOT LIKE 'x\\_%' ESCAPE '\\'"},
        // Without ESCAPE a backslash is an ordinary character of the pattern.
        {"SELECT a FROM t WHERE d LIKE 'a\\%'", "SELECT a FROM t WHERE pg_temp.r08_to_text(d) LIKE 'a\\%' ESCAPE ''"},
        {"SELECT a FROM t WHERE (((:F = 1) AND x IN (SELECT y FROM u)) OR (:F = 0))",
         "SELECT a FROM t WHERE (((:F = 1) AND x IN (SELECT y FROM u)) OR (:F = 0))"},
        {"SELECT a FROM t UNION ALL SELECT b FROM u MINUS SELECT c FROM v ORDER BY 1",
         "SELECT a FROM t UNION ALL SELECT b FROM u EXCEPT SELECT c FROM v ORDER BY 1"},
        {"SELECT a FROM t WHERE d = DATE '2026-01-15' AND e = '15/01/2026' AND f = ''",
         "SELECT a FROM t WHERE d = DATE '2026-01-15' AND e = '15/01/2026' AND f = NULL"},
        {"SELECT q'[it's]', N'ação', 'it''s' FROM DUAL", "SELECT 'it''s', 'ação', 'it''s'"},
        {"SELECT CAST(x AS NUMBER(10,2)), CAST(y AS NUMBER(4)), CAST(z AS DATE), CAST(w AS VARCHAR2(20)) FROM t",
         "SELECT CAST(x AS numeric(10,2)), CAST(y AS numeric(4,0)), CAST(z AS timestamp(0) without time zone), "
         "CAST(w AS varchar(20)) FROM t"},
        {"SELECT a.x, b.y FROM a JOIN b ON a.k = b.k LEFT OUTER JOIN c USING (k) CROSS JOIN d",
         "SELECT a.x, b.y FROM a JOIN b ON a.k = b.k LEFT JOIN c USING (k) CROSS JOIN d"},
        {"INSERT INTO ZELMO.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
         "INSERT INTO ZELMO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :DADOS)"},
        {"UPDATE t x SET x.a = 1, b = :b WHERE x.c = 2", "UPDATE t x SET a = 1, b = :b WHERE x.c = 2"},
        {"WITH w AS (SELECT 1 a FROM DUAL) SELECT a FROM w", "WITH w AS (SELECT 1 AS a) SELECT a FROM w"},
        {"select :a + 1 as x, 1.5::numeric(10,2) y, session_user", "SELECT :a + 1 AS x, 1.5::numeric(10,2) AS y, session_user"},
        {"COMMIT", "COMMIT"},
    });
}

TEST(Translation, OperatorsKeepTheirMeaningUnderPostgresPrecedence)
{
    // != and ^= both become <>. Parentheses and NOT keep the grouping the input meant.
    expectTranslations({
        {"SELECT (a + b) * c, a - (b - c), - x, -5, a != b, a ^= b FROM t",
         "SELECT (a + b) * c, a - (b - c), - x, -5, a <> b, a <> b FROM t"},
        {"SELECT 1 FROM t WHERE NOT a = 1 AND (b = 1 OR c = 2)",
         "SELECT 1 FROM t WHERE NOT a = 1 AND (b = 1 OR c = 2)"},
        {"SELECT DECODE(a, b, 1) FROM t WHERE x = ANY (SELECT y FROM u)",
         "SELECT CASE WHEN a IS NOT DISTINCT FROM b THEN 1 END FROM t WHERE x = ANY (SELECT y FROM u)"},
    });
}

// What the search dialogs wrap around a caller's statement.
TEST(Translation, SearchDialogWrappers)
{
    // The dialog text arrives with comments and line breaks around the caller's query. All of it
    // is flattened to single spaces, and the unnamed inline view in the second case becomes
    // r08_v1. The doubled quote in '%O''B%' survives untouched.
    expectTranslations({
        {"SELECT T.*  FROM (\n"
         "select 0 SEL       ,d.sigla \"Destino\"       ,d.descricao \"Descrição\"       ,d.ativo    "
         "from zelmo_pec.destino_abate d  where d.tipo_destino = 'P'    and not exists (select 1 from "
         "zelmo.clausula_in c where c.chave = 3 and c.caracter = d.sigla)  order by prioridade \n"
         ") T \n/* Clausula WHERE */\nWHERE Upper(\"Descrição\") LIKE '%O''B%' \n/* Clausula ORDER BY */\n AND ATIVO = 1 ",
         "SELECT T.* FROM (SELECT 0 AS SEL, d.sigla AS \"Destino\", d.descricao AS \"Descrição\", d.ativo "
         "FROM zelmo_pec.destino_abate d WHERE d.tipo_destino = 'P' AND NOT EXISTS (SELECT 1 FROM "
         "zelmo.clausula_in c WHERE c.chave = 3 AND c.caracter = d.sigla) ORDER BY prioridade) T "
         "WHERE upper(pg_temp.r08_to_text(\"Descrição\")) LIKE '%O''B%' ESCAPE '' AND ATIVO = 1"},
        {"SELECT * FROM (\nSELECT 1 \"Destino\" FROM DUAL\n)\n/* Clausula WHERE */\nWHERE \"Destino\" = '1' \n"
         "/* Clausula ORDER BY */\nORDER BY \"Destino\"",
         "SELECT * FROM (SELECT 1 AS \"Destino\") r08_v1 WHERE \"Destino\" = '1' ORDER BY \"Destino\""},
    });
}
