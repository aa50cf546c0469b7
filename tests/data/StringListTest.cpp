#include "StringList.h"

#include <gtest/gtest.h>

using r08::StringList;

TEST(StringList, SplitsEveryLineBreakKind)
{
    for (const char* text : {"a\r\nb\r\nc", "a\nb\nc", "a\rb\rc", "a\r\nb\nc\r\n"}) {
        StringList list;
        list.setText(QString::fromLatin1(text));
        EXPECT_EQ(list.lines(), QStringList({"a", "b", "c"})) << text;
    }
}
