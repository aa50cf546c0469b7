/*
 * Checks the two text rewriting routines: SubstituiTexto, which replaces a search text within a
 * string, and SubstituiNoSQL, which applies the same replacement to a query's SQL line by line
 * while keeping its parameter values.
 */
#include "Query.h"
#include "TextReplacement.h"

#include <gtest/gtest.h>

using namespace r08;

TEST(SubstituiTexto, ReplacesLeftToRightWithoutSearchingReplacements)
{
    struct Case { const char* text, *search, *replacement, *result; };
    // The cases show that replacement is case-sensitive, runs left to right without overlap ("aaa"
    // becomes "ba"), never searches text it has just inserted ("aa" becomes "aaaa"), and leaves
    // the text unchanged when the search text is empty.
    const Case cases[] = {
        {"aa", "a", "aa", "aaaa"},
        {"abab", "ab", "", ""},
        {"sem", "x", "y", "sem"},
        {"texto", "", "y", "texto"},
        {"Aa", "A", "b", "ba"},
        {"aaa", "aa", "b", "ba"},
        {"/*F*/ e /*F*/", "/*F*/", " AND X IN ( 3,7 ) ", " AND X IN ( 3,7 )  e  AND X IN ( 3,7 ) "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituiTexto(c.text, c.search, c.replacement), c.result) << c.text << " / " << c.search;
}

TEST(SubstituiNoSQL, ReplacesWithinEachLineOnly)
{
    // A query with no SQL gains no lines from a replacement.
    TFDQuery empty;
    SubstituiNoSQL(empty, "a", "b");
    EXPECT_EQ(empty.sql().count(), 0);

    TFDQuery q;
    q.sql().setText("SELECT 1\n  /*FILTRO_ID_CAMARAS*/\n/*FILTRO_ID_\nCAMARAS*/\nWHERE :p = 1");
    q.paramByName("p").setAsInteger(1);
    SubstituiNoSQL(q, "/*FILTRO_ID_CAMARAS*/", " AND C.CODIGO_CAMARA IN ( 3 ) ");
    EXPECT_EQ(q.sql().lines(),
              QStringList({"SELECT 1", "   AND C.CODIGO_CAMARA IN ( 3 ) ", "/*FILTRO_ID_", "CAMARAS*/", "WHERE :p = 1"}));
    // The parameter is read back as "P", so its lookup ignores case.
    EXPECT_EQ(q.paramByName("P").value().toInt(), 1) << "parameter values survive the rewrite";
}
