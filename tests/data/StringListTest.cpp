/*
 * These tests check how StringList splits text on CRLF, LF or CR while keeping empty lines, and
 * how it joins lines back with CRLF. They also cover case-insensitive name=value lookup, setValue
 * replacing, adding or removing lines with a change callback, and line edits that throw r08::Error
 * on a bad index.
 */
#include "Error.h"
#include "StringList.h"

#include <gtest/gtest.h>

using r08::StringList;

TEST(StringList, SplitsEveryLineBreakKind)
{
    // The last text mixes CRLF and LF and ends with a break, yet still gives three lines: a
    // trailing break adds no empty line.
    for (const char* text : {"a\r\nb\r\nc", "a\nb\nc", "a\rb\rc", "a\r\nb\nc\r\n"}) {
        StringList list;
        list.setText(QString::fromLatin1(text));
        EXPECT_EQ(list.lines(), QStringList({"a", "b", "c"})) << text;
    }
}

TEST(StringList, KeepsEmptyLinesAndJoinsWithCrLf)
{
    StringList list;
    list.setText("a\n\nb\n");
    EXPECT_EQ(list.lines(), QStringList({"a", "", "b"}));
    // Every line is followed by CRLF, the last one included.
    EXPECT_EQ(list.text(), "a\r\n\r\nb\r\n");
}

TEST(StringList, ValuesByName)
{
    StringList list({"Name=first", "name=second", "Blank =x", "Other=a=b", "Empty="});
    EXPECT_EQ(list.value("NAME"), "first") << "names ignore case; the first match wins";
    EXPECT_EQ(list.value("Blank"), "") << "names are not trimmed";
    // The name is "Blank " with its space, exactly as written before the '='.
    EXPECT_EQ(list.value("Blank "), "x");
    EXPECT_EQ(list.value("Other"), "a=b") << "the value is everything after the first '='";
    EXPECT_EQ(list.value("Missing"), "");
    EXPECT_EQ(list.value("Empty"), "");
}

TEST(StringList, WritingAValueReplacesAddsOrRemoves)
{
    StringList list({"A=1", "B=2"});
    int changes = 0;
    list.setOnChange([&] { ++changes; });
    // "a" matches "A=1" and the line is rewritten with the name as given, giving "a=3". The empty
    // value below removes B. Three calls change the list, so the count is 3.
    list.setValue("a", "3");
    list.setValue("C", "4");
    list.setValue("B", "");
    list.setValue("Missing", "");
    EXPECT_EQ(list.lines(), QStringList({"a=3", "C=4"}));
    EXPECT_EQ(changes, 3) << "removing an absent name changes nothing";
}

TEST(StringList, LineOperations)
{
    StringList list;
    list.add("one");
    list.add("three");
    list.insert(1, "two");
    list.replace(0, "ONE");
    list.removeAt(2);
    EXPECT_EQ(list.lines(), QStringList({"ONE", "two"}));
    // Only indexes 0 and 1 exist after the edits.
    EXPECT_THROW(list.at(2), r08::Error);
    EXPECT_THROW(list.insert(5, "x"), r08::Error);
    list.clear();
    EXPECT_TRUE(list.isEmpty());
}
