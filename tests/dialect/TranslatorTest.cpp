// Texts the adapter cannot read, texts that carry a password, the cache, and
// the untranslated form sent to Oracle.
#include "PrintQString.h"
#include "dialect/Translator.h"

#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace r08::dialect;

TEST(TranslationErrors, NameTheLineAndColumnOfTheFault)
{
    // Line and column are counted from 1 and must match exactly. The error message must also
    // contain the fragment in "says" and the "linha N, coluna M" text.
    struct Case {
        const char* text;
        int line;
        int column;
        const char* says;
    };
    const Case cases[] = {
        {"SELECT a FROM t WHERE (a = 1\n", 1, 29, "esperado ')', encontrado o fim do texto"},
        {"SELECT a\nFROM t\nWHERE a = 'abc", 3, 11, "aspas simples sem fechamento"},
        {"SELECT a FROM t WHERE a = ?", 1, 27, "caractere inesperado '?'"},
        {"SELECT a FROM t /* sem fim", 1, 17, "comentário sem */"},
        {"SELECT FROM t", 1, 8, "esperado uma expressão, encontrado 'FROM'"},
        {"SELECT \"\" FROM t", 1, 8, "nome vazio"},
        {"SELECT DECODE(a, 1) FROM t", 1, 8, "DECODE pede de 3 a 255 argumentos"},
        {"SELECT NVL(a) FROM t", 1, 8, "NVL pede 2 argumento(s)"},
        {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", 1, 21, "esperado o fim do comando"},
        {"  \n -- nada\n", 1, 1, "o texto não contém comando"},
        {"BEGIN x := 1; END;", 1, 9, "atribuições não são aceitas"},
        {"BEGIN END;", 1, 1, "bloco sem chamadas"},
        {"SELECT a FROM t CONNECT BY PRIOR a = b", 1, 17, "CONNECT BY"},
        // Outer joins that Oracle refuses as well.
        {"SELECT * FROM C, H WHERE C.ID = H.ID(+) OR C.X = 1", 1, 33, "(+) não é aceito em condições ligadas por OR"},
        {"SELECT * FROM A, B WHERE A.X(+) = B.X(+)", 1, 35, "colunas de uma tabela"},
        {"SELECT * FROM A, B WHERE A.X(+) = B.X AND B.Y(+) = A.Y", 1, 26, "em círculo"},
        {"SELECT * FROM A, B WHERE X(+) = B.X", 1, 26, "precisa do nome ou apelido da tabela"},
        {"SELECT * FROM A, B WHERE Z.X(+) = B.X", 1, 26, "não é de uma tabela deste FROM"},
        {"SELECT * FROM A JOIN B ON A.X = B.X, C WHERE A.Y = C.Y(+)", 1, 17, "junto com JOIN"},
        {"SELECT a.x(+) FROM a", 1, 8, "(+) só é aceito em condições do WHERE"},
    };
    for (const Case& c : cases) {
        try {
            translateToPostgres(QString::fromUtf8(c.text));
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const TranslationError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_EQ(e.column(), c.column) << c.text;
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << c.text << "\n  " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("linha %1, coluna %2").arg(c.line).arg(c.column)))
                << e.message().toStdString();
        }
    }
}

namespace {

// Joins n copies of piece with separator. With n = 0 the result is empty.
QString repeated(const QString& piece, int n, const QString& separator = {})
{
    QStringList pieces;
    for (int i = 0; i < n; ++i)
        pieces << piece;
    return pieces.join(separator);
}

// piece(0) separator piece(1) separator ... piece(n - 1)
QString numbered(const std::function<QString(int)>& piece, int n, const std::function<QString(int)>& separator)
{
    // The separator is called with the index of the piece that follows it, so a separator can vary
    // from one position to the next.
    QString text;
    for (int i = 0; i < n; ++i)
        text += (i > 0 ? separator(i) : QString()) + piece(i);
    return text;
}

// Composes the only statement with each placeholder as :name. Any other number of statements
// yields a marker naming the count, which then fails the comparison.
QString singleStatement(const Translation& translation)
{
    if (translation.statements.size() != 1)
        return QStringLiteral("<%1 statements>").arg(translation.statements.size());
    return translation.statements.front().compose([](const Placeholder& p) { return u':' + p.name; });
}

// Where two long texts first differ, with a little of each around it.
std::string firstDifference(const QString& actual, const QString& expected)
{
    // Scans to the first index where the strings differ, then shows an 80-character window that
    // starts 40 before it, clamped at 0.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return QStringLiteral("lengths %1 and %2, first difference at %3:\n  got      ...%4\n  expected ...%5")
        .arg(actual.size())
        .arg(expected.size())
        .arg(at)
        .arg(actual.mid(std::max<qsizetype>(0, at - 40), 80), expected.mid(std::max<qsizetype>(0, at - 40), 80))
        .toStdString();
}

// Runs `work` on a thread whose stack holds 1 MB: far too little for a walk
// that recurses once per operand of a long chain (the process then dies of
// a stack overflow), plenty for one that loops.
void onASmallStack(const std::function<void()>& work)
{
    // The stack size must be set before start(). wait() blocks until work ends, so any locals it
    // captured by reference stay alive.
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setStackSize(1024 * 1024);
    thread->start();
    thread->wait();
}

} // namespace

// Chains nest nothing, however long: 100,000 conditions joined by AND or
// OR, operands joined by ||, + -, * /, and comma lists all translate, and
// the parser, the outer-join rewrite, the printer and the tree's
// destructors go through them without recursing once per operand.
TEST(Translation, ChainsOfAHundredThousandOperandsTranslate)
{
    constexpr int n = 100000;
    const auto number = [](int i) { return QString::number(i); };
    const auto condition = [](int i) { return QStringLiteral("X = %1").arg(i); };
    const auto text = [](int i) { return QStringLiteral("'t%1'").arg(i); };
    const auto fixed = [](const char* separator) { return [=](int) { return QString::fromLatin1(separator); }; };
    // With odd " + " and even " - ", separator 1 is " + " and separator 2 is " - ", giving "0 + 1
    // - 2 + 3 ...".
    const auto turns = [](const char* odd, const char* even) {
        return [=](int i) { return QString::fromLatin1(i % 2 ? odd : even); };
    };
    struct Case {
        const char* name;
        QString oracle;
        QString postgres;
        bool pretty = false;
    };
    // In pretty mode WHERE starts a new line, while the long AND chain stays on that one line.
    const Case cases[] = {
        {"AND", "SELECT 1 FROM DUAL WHERE " + numbered(condition, n, fixed(" AND ")),
         "SELECT 1 WHERE " + numbered(condition, n, fixed(" AND "))},
        {"AND, pretty", "SELECT 1 FROM DUAL WHERE " + numbered(condition, n, fixed(" AND ")),
         "SELECT 1\nWHERE " + numbered(condition, n, fixed(" AND ")), true},
        {"OR", "SELECT 1 FROM DUAL WHERE " + numbered(condition, n, fixed(" OR ")),
         "SELECT 1 WHERE " + numbered(condition, n, fixed(" OR "))},
        {"||", "SELECT " + numbered(text, n, fixed(" || ")) + " FROM DUAL",
         "SELECT NULLIF(CONCAT(" + numbered(text, n, fixed(", ")) + "), '')"},
        {"+ and -", "SELECT " + numbered(number, n, turns(" + ", " - ")) + " FROM DUAL",
         "SELECT " + numbered(number, n, turns(" + ", " - "))},
        {"* and /", "SELECT " + numbered(number, n, turns(" * ", " / ")) + " FROM DUAL",
         "SELECT " + numbered(number, n, turns(" * ", " / "))},
        {"select list", "SELECT " + numbered(number, n, fixed(", ")) + " FROM DUAL",
         "SELECT " + numbered(number, n, fixed(", "))},
        {"IN list", "SELECT 1 FROM DUAL WHERE X IN (" + numbered(number, n, fixed(", ")) + ")",
         "SELECT 1 WHERE X IN (" + numbered(number, n, fixed(", ")) + ")"},
        {"AND with an outer join",
         "SELECT * FROM A, B WHERE A.K = B.K(+) AND " + numbered(condition, n, fixed(" AND ")),
         "SELECT * FROM A LEFT JOIN B ON A.K = B.K WHERE " + numbered(condition, n, fixed(" AND "))},
    };
    for (const Case& c : cases) {
        QString postgres;
        QString error;
        onASmallStack([&] {
            // The exception is caught inside the thread and stored in error, which is checked only
            // after the thread is joined.
            try {
                // The options are no role rule plus the pretty flag.
                postgres = singleStatement(translateToPostgres(c.oracle, {{}, c.pretty}));
            } catch (const TranslationError& e) {
                error = e.message();
            }
        });
        EXPECT_TRUE(error.isEmpty()) << c.name << ": " << error.toStdString();
        // EXPECT_TRUE with == is used so a failure prints only the window around the first
        // difference, not two texts of 100,000 operands.
        EXPECT_TRUE(postgres == c.postgres) << c.name << ": " << firstDifference(postgres, c.postgres);
    }
}

// Deep texts: every kind of nesting the parser, the printer and the tree's
// destructors recurse on. Within the limit they translate; far beyond it
// they fail with a clear error instead of overflowing the stack.
TEST(TranslationErrors, TooDeepATextIsRefusedNotOverflowed)
{
    struct Case {
        const char* name;
        std::function<QString(int)> text;
    };
    const Case cases[] = {
        {"parentheses", [&](int n) { return "SELECT " + repeated("(", n) + "1" + repeated(")", n) + " FROM DUAL"; }},
        {"NOT", [&](int n) { return "SELECT 1 FROM DUAL WHERE " + repeated("NOT ", n) + "1 = 1"; }},
        {"signs", [&](int n) { return "SELECT " + repeated("- ", n) + "1 FROM DUAL"; }},
        {"calls", [&](int n) { return "SELECT " + repeated("ABS(", n) + "1" + repeated(")", n) + " FROM DUAL"; }},
        {"conditions in parentheses",
         [&](int n) { return "SELECT 1 FROM DUAL WHERE " + repeated("X = 1 AND (", n) + "X = 1" + repeated(")", n); }},
        // The printer writes a || b as a call: each turn between || and +
        // nests what came before.
        {"|| and + in turns", [&](int n) { return "SELECT " + repeated("1 || 'a' + ", n) + "1 FROM DUAL"; }},
        {"casts", [&](int n) { return "SELECT X" + repeated("::int", n) + " FROM T"; }},
        {"sub-queries",
         [&](int n) { return repeated("SELECT (", n) + "SELECT 1 FROM DUAL" + repeated(") FROM DUAL", n); }},
        {"UNION", [&](int n) { return repeated("SELECT 1 FROM DUAL", n, " UNION "); }},
        {"joins", [&](int n) { return "SELECT * FROM A" + repeated(" JOIN A ON 1 = 1", n); }},
    };
    for (const Case& c : cases) {
        // At 100 levels every kind of nesting translates. At 50,000 levels it must throw a
        // TranslationError mentioning "aninha expressões demais" rather than crash the process.
        EXPECT_NO_THROW(translateToPostgres(c.text(100))) << c.name;
        try {
            translateToPostgres(c.text(50000));
            ADD_FAILURE() << "no error for 50000 levels of " << c.name;
        } catch (const TranslationError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("aninha expressões demais"))) << e.message().toStdString();
        }
    }
}

TEST(TranslationErrors, NeverRepeatAPassword)
{
    // Each text breaks around or after the password: extra words, a missing BY, an unclosed quote,
    // a missing value, two roles, or an unreadable character later on.
    const char* texts[] = {
        "SET ROLE ZELMO_USER IDENTIFIED BY segredo123 mais",
        "SET ROLE ZELMO_USER IDENTIFIED segredo123",
        "SET ROLE ZELMO_USER IDENTIFIED BY \"segredo123",
        "SET ROLE ZELMO_USER IDENTIFIED BY ",
        "SET ROLE ZELMO_USER, OUTRO IDENTIFIED BY segredo123",
        "ALTER USER x IDENTIFIED BY segredo123 'aberto",
        "ALTER USER x IDENTIFIED BY segredo123 ?",
    };
    for (const char* text : texts) {
        try {
            // These texts go through the shared Translator::instance(), so its error path is the
            // one checked.
            Translator::instance().toPostgres(QString::fromUtf8(text));
            ADD_FAILURE() << "no error for: " << text;
        } catch (const TranslationError& e) {
            EXPECT_FALSE(e.message().contains(QLatin1String("segredo"))) << e.message().toStdString();
            // what() is checked separately from message(), so neither form of the error may carry
            // the password. The line must still be at least 1.
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String("segredo")));
            EXPECT_GT(e.line(), 0);
        }
    }
}

TEST(TranslatorCache, KeepsTranslationsOfTheSameTextButNeverOnesWithAPassword)
{
    Translator translator;
    const QString text = QStringLiteral("SELECT DECODE(a, 1, 'x') FROM t");
    // A fresh Translator gives the same shared object for the same text, and holds one entry.
    const auto first = translator.toPostgres(text);
    const auto again = translator.toPostgres(text);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(translator.cachedTexts(), 1u);

    const SetRoleRule twoStatements = [](const RoleRequest&) {
        return Translation{{Statement{{"SELECT 1"}, {}, false}, Statement{{"SELECT 2"}, {}, false}}};
    };
    // A text with a password is translated through the rule every time and never stored, so the
    // count stays at 1.
    const auto role = translator.toPostgres("SET ROLE ZELMO_USER IDENTIFIED BY segredo", twoStatements);
    EXPECT_EQ(role->statements.size(), 2u);
    EXPECT_EQ(translator.cachedTexts(), 1u);
}

TEST(TranslatorCache, AHeldTranslationOutlivesItsEviction)
{
    const auto text = [](const Translation& t) {
        return t.statements.front().compose([](const Placeholder& p) { return u':' + p.name; });
    };
    Translator translator;
    const QString oracle = QStringLiteral("SELECT NVL(a, 0) FROM t WHERE b = :b");
    const QString expected = text(translateToPostgres(oracle));
    // Holding the shared_ptr keeps this translation alive even after the cache drops its own
    // reference.
    const std::shared_ptr<const Translation> held = translator.toPostgres(oracle);

    // 2000 new texts push the first one out of the cache, so asking again builds a new object. The
    // held one stays readable, even after clearCache().
    for (int i = 0; i < 2000; ++i)
        translator.toPostgres(QStringLiteral("SELECT %1 FROM DUAL").arg(i));
    EXPECT_NE(translator.toPostgres(oracle).get(), held.get()) << "the text fell out of the cache";
    EXPECT_EQ(text(*held), expected);

    translator.clearCache();
    EXPECT_EQ(text(*held), expected);
}

TEST(TranslatorCache, StaysBoundedWhileNewTextsKeepComing)
{
    Translator translator;
    // "%%1%" with .arg(i) gives "%0%", "%1%", and so on, so every text differs. After 2000 texts
    // the cache holds more than 100 and at most 1000.
    for (int i = 0; i < 2000; ++i)
        translator.toPostgres(QStringLiteral("SELECT * FROM t WHERE Upper(\"Descrição\") LIKE '%%1%'").arg(i));
    EXPECT_LE(translator.cachedTexts(), 1000u);
    EXPECT_GT(translator.cachedTexts(), 100u);
    // The oldest text fell out and is translated again when it comes back.
    const auto t = translator.toPostgres(QStringLiteral("SELECT * FROM t WHERE Upper(\"Descrição\") LIKE '%0%'"));
    EXPECT_EQ(t->statements.size(), 1u);
}

TEST(PassThrough, SplitsAtBindsAndKeepsEverythingElse)
{
    // The bind-like text inside a comment, a quoted string and a trailing -- comment stays inside
    // the pieces. Only :a and :B split the text, giving one more piece than there are
    // placeholders.
    const QString text = QStringLiteral("SELECT /* :nao */ ':nao', :a FROM DUAL WHERE x = :B -- :nao\n");
    const Translation t = passThrough(text);
    ASSERT_EQ(t.statements.size(), 1u);
    const Statement& s = t.statements[0];
    EXPECT_EQ(s.pieces, QStringList({"SELECT /* :nao */ ':nao', ", " FROM DUAL WHERE x = ", " -- :nao\n"}));
    ASSERT_EQ(s.placeholders.size(), 2u);
    EXPECT_EQ(s.placeholders[0].name, "a");
    EXPECT_EQ(s.placeholders[1].name, "B");
    // returnsRows is true for SELECT, even after leading spaces and "(", and false for an
    // anonymous block.
    EXPECT_TRUE(s.returnsRows);
    EXPECT_FALSE(passThrough("BEGIN P(:x); END;").statements[0].returnsRows);
    EXPECT_TRUE(passThrough(" ( SELECT 1 FROM DUAL)").statements[0].returnsRows);
}

TEST(Translation, TellsWhichStatementsReturnRows)
{
    struct Case {
        const char* text;
        std::vector<bool> returnsRows;
    };
    // Each expected vector has one flag per produced statement. SHOW counts as returning rows, and
    // the two-call block yields two statements that return none.
    const Case cases[] = {
        {"SELECT 1 FROM DUAL", {true}},
        {"WITH w AS (SELECT 1 a FROM DUAL) SELECT a FROM w", {true}},
        {"(SELECT 1 FROM DUAL) UNION (SELECT 2 FROM DUAL)", {true}},
        {"SHOW DateStyle", {true}},
        {"DELETE ZELMO.CLAUSULA_IN WHERE CHAVE = 1", {false}},
        {"INSERT INTO t (a) VALUES (1)", {false}},
        {"UPDATE t SET a = 1", {false}},
        {"BEGIN P; Q(:x); END;", {false, false}},
        {"SET ROLE NONE", {false}},
    };
    for (const Case& c : cases) {
        std::vector<bool> returnsRows;
        for (const Statement& s : translateToPostgres(QString::fromUtf8(c.text)).statements)
            returnsRows.push_back(s.returnsRows);
        EXPECT_EQ(returnsRows, c.returnsRows) << c.text;
    }
}

TEST(Translation, WritesNoQuestionMarkOutsideStringLiterals)
{
    // Qt reads every ? outside single quotes as a bind position.
    const Translation t = translateToPostgres(
        "SELECT \"Por quê?\" , 'ok?' , \"x:y\" FROM t WHERE a = :p /* ? */ -- ?\n");
    // Placeholders are composed as "$", so that bind markers themselves add no ? or colon.
    const QString text = t.statements[0].compose([](const Placeholder&) { return QStringLiteral("$"); });
    QString outside;
    // Each single quote toggles the state, so a doubled '' toggles twice and comes back to the
    // same state. Every character outside string literals is collected.
    bool inString = false;
    for (const QChar c : text) {
        if (c == u'\'')
            inString = !inString;
        else if (!inString)
            outside += c;
    }
    EXPECT_FALSE(outside.contains(u'?')) << text.toStdString();
    EXPECT_FALSE(outside.contains(QLatin1String(":y"))) << text.toStdString();
}
