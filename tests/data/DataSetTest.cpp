#include "ClientDataSet.h"
#include "DataSetModel.h"
#include "DataSetProvider.h"
#include "DataSource.h"
#include "Error.h"
#include "FieldImage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace r08;

namespace {

// Two columns, three rows: the smallest table that shows cursor faults.
void fillNumbers(TClientDataSet& cds)
{
    cds.createDataSet({{"ID", DataType::Int32}, {"NOME", DataType::String}});
    cds.appendRecord({1, "um"});
    cds.appendRecord({2, "dois"});
    cds.appendRecord({3, QVariant()});
    cds.first();
}

QStringList walk(TDataSet& ds)
{
    QStringList seen;
    for (ds.first(); !ds.eof(); ds.next())
        seen << ds.fieldByName("nome").asString();
    return seen;
}

// A dataset that counts how often it is asked for its rows.
class CountingDataSet : public TDataSet {
public:
    int fetches = 0;

protected:
    RowSet fetchRows() override
    {
        ++fetches;
        return {{{"N", DataType::Int32}}, {{fetches}}};
    }
};

} // namespace

TEST(DataSet, WalksEveryRecordOnceAndStopsAtTheEnd)
{
    TClientDataSet cds;
    fillNumbers(cds);
    EXPECT_EQ(walk(cds), QStringList({"um", "dois", ""}));
    EXPECT_TRUE(cds.eof());
    EXPECT_EQ(cds.fieldByName("ID").asInteger(), 3) << "next past the end stays on the last record";
    cds.prior();
    EXPECT_FALSE(cds.eof());
    EXPECT_EQ(cds.fieldByName("ID").asInteger(), 2);
}

TEST(DataSet, EmptyAndClosedDataSets)
{
    TClientDataSet cds;
    EXPECT_FALSE(cds.active());
    EXPECT_EQ(cds.recordCount(), 0);
    EXPECT_THROW(cds.first(), Error);
    EXPECT_THROW(cds.open(), Error) << "no provider and no rows of its own";

    cds.createDataSet({{"ID", DataType::Int32}});
    EXPECT_TRUE(cds.active());
    EXPECT_TRUE(cds.isEmpty());
    EXPECT_TRUE(cds.eof());
    EXPECT_TRUE(cds.fieldByName("ID").isNull());
    EXPECT_EQ(cds.fieldByName("ID").asInteger(), 0);
    EXPECT_THROW(cds.edit(), Error);
}

TEST(DataSet, FieldsAreFoundWithoutRegardToCase)
{
    TClientDataSet cds;
    fillNumbers(cds);
    EXPECT_EQ(&cds.fieldByName("nome"), &cds.fieldByName("NOME"));
    EXPECT_EQ(cds.findField("missing"), nullptr);
    try {
        cds.fieldByName("MISSING");
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("MISSING")) << e.message().toStdString();
    }
    EXPECT_EQ(cds.fieldNames(), QStringList({"ID", "NOME"}));
}

TEST(DataSet, BookmarksReturnToTheirRecord)
{
    TClientDataSet cds;
    fillNumbers(cds);
    cds.next();
    const auto mark = cds.getBookmark();
    cds.last();
    cds.gotoBookmark(mark);
    EXPECT_EQ(cds.fieldByName("ID").asInteger(), 2);
    cds.freeBookmark(mark);
    EXPECT_THROW(cds.gotoBookmark(17), Error);
    cds.close();
    EXPECT_FALSE(cds.bookmarkValid(mark)) << "bookmarks end with the rows they mark";
}

TEST(DataSet, EditPostAndCancelChangeOnlyTheInMemoryCopy)
{
    TClientDataSet cds;
    fillNumbers(cds);
    QSignalSpy changed(&cds, &TDataSet::recordChanged);

    cds.edit();
    cds.fieldByName("NOME").setAsString("UM");
    EXPECT_EQ(cds.fieldByName("NOME").asString(), "UM") << "the edit buffer is what fields read";
    cds.cancel();
    EXPECT_EQ(cds.fieldByName("NOME").asString(), "um");

    cds.edit();
    cds.fieldByName("NOME").setAsString("UM");
    cds.post();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(walk(cds).first(), "UM");
    EXPECT_THROW(cds.fieldByName("NOME").setAsString("x"), Error) << "writing outside edit state";
}

TEST(DataSet, RequiredFieldsRefuseToPostEmpty)
{
    TClientDataSet cds;
    fillNumbers(cds);
    cds.fieldByName("NOME").setRequired(true);
    cds.edit();
    cds.fieldByName("NOME").clear();
    EXPECT_THROW(cds.post(), Error);
    cds.cancel();
    EXPECT_EQ(cds.fieldByName("NOME").asString(), "um");
}

TEST(DataSet, ValuesConvertLikeTheSuiteReadsThem)
{
    TClientDataSet cds;
    cds.createDataSet({{"I", DataType::Int32},
                       {"D", DataType::Double},
                       {"B", DataType::BCD},
                       {"F", DataType::FmtBCD},
                       {"S", DataType::String},
                       {"T", DataType::DateTimeStamp},
                       {"N", DataType::Int32}});
    cds.appendRecord({42, 2.5, "123456789012345678901234567890", "5.80", " 7",
                      QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)), QVariant()});
    EXPECT_EQ(cds.fieldByName("I").asString(), "42");
    EXPECT_DOUBLE_EQ(cds.fieldByName("I").asFloat(), 42.0);
    EXPECT_EQ(cds.fieldByName("D").asString(), "2.5");
    EXPECT_EQ(cds.fieldByName("D").asInteger(), 3) << "rounded half away from zero";
    EXPECT_EQ(cds.fieldByName("B").asString(), "123456789012345678901234567890") << "decimals keep every digit";
    EXPECT_EQ(cds.fieldByName("F").asString(), "5.8");
    EXPECT_EQ(cds.fieldByName("S").asInteger(), 7) << "leading blanks pass the integer reading";
    EXPECT_EQ(cds.fieldByName("T").asDateTime(), QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)));
    EXPECT_DOUBLE_EQ(cds.fieldByName("T").asFloat(), 46371 + (10 * 3600 + 20 * 60 + 30) / 86400.0);
    EXPECT_TRUE(cds.fieldByName("N").isNull());
    EXPECT_EQ(cds.fieldByName("N").asString(), "");
    EXPECT_THROW(cds.appendRecord({"x"}), ConversionError) << "a text that is no integer";
}

TEST(DataSet, IntegerReadingOfTextIsStrict)
{
    struct Case { const char* text; bool ok; qint64 value; };
    const Case cases[] = {{"12", true, 12}, {"  12", true, 12}, {"-3", true, -3}, {"+4", true, 4},
                          {"12 ", false, 0}, {"1.5", false, 0}, {"\t1", false, 0}, {"abc", false, 0}};
    for (const Case& c : cases) {
        if (c.ok)
            EXPECT_EQ(value::toLargeInt(QString::fromLatin1(c.text), DataType::String), c.value) << c.text;
        else
            EXPECT_THROW(value::toLargeInt(QString::fromLatin1(c.text), DataType::String), ConversionError) << c.text;
    }
}

TEST(ClientDataSet, OpensThroughItsProviderAndCopiesEveryRow)
{
    CountingDataSet source;
    TDataSetProvider provider;
    provider.setDataSet(&source);
    TClientDataSet cds;
    cds.setProvider(&provider);
    QSignalSpy opened(&cds, &TDataSet::afterOpen);

    cds.open();
    EXPECT_EQ(cds.fieldByName("N").asInteger(), 1);
    EXPECT_FALSE(source.active()) << "the provider closes what it opened";
    cds.open();
    EXPECT_EQ(source.fetches, 1) << "opening an open dataset fetches nothing";
    cds.close();
    cds.open();
    EXPECT_EQ(cds.fieldByName("N").asInteger(), 2) << "reopening fetches again";
    EXPECT_EQ(opened.count(), 2);

    source.open();
    cds.close();
    cds.open();
    EXPECT_TRUE(source.active()) << "a dataset that was open stays open";
}

TEST(DataSetModel, FollowsItsDataSet)
{
    TClientDataSet cds;
    TDataSource source(nullptr, &cds);
    DataSetModel model(&source);
    EXPECT_EQ(model.rowCount(), 0);

    fillNumbers(cds);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "NOME");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "dois");

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.setData(model.index(0, 1), "UM"));
    EXPECT_EQ(changed.count(), 1);
    cds.first();
    EXPECT_EQ(cds.fieldByName("NOME").asString(), "UM");

    cds.close();
    EXPECT_EQ(model.rowCount(), 0);
}

// A view that asks for a cell of a column the dataset no longer has (an
// index kept across a reopening) gets no value; the error goes to the
// model's handler once, after the view's call, and never out of data().
TEST(DataSetModel, AReadThatFailsGivesNothingAndIsReportedOnce)
{
    TClientDataSet cds;
    TDataSource source(nullptr, &cds);
    DataSetModel model(&source);
    std::vector<QString> reported;
    model.setErrorHandler([&](const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const Error& e) {
            reported.push_back(e.message());
        }
    });
    fillNumbers(cds);
    const QModelIndex stale = model.index(0, 1);
    cds.close();
    cds.createDataSet({{"ID", DataType::Int32}});
    cds.appendRecord({1});

    QVariant value = QStringLiteral("unread");
    EXPECT_NO_THROW(value = model.data(stale));
    EXPECT_FALSE(value.isValid());
    EXPECT_NO_THROW(model.data(stale));
    EXPECT_TRUE(reported.empty()) << "reported from the event loop, not from inside the view's call";
    QCoreApplication::processEvents();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported.front().contains(QStringLiteral("1"))) << reported.front().toStdString();
}

TEST(DataSet, BinaryFieldsLoadIntoImages)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");

    TClientDataSet cds;
    cds.createDataSet({{"LOGO", DataType::Blob}});
    cds.appendRecord({bmp});
    cds.appendRecord({QByteArray("not an image")});
    cds.appendRecord({QVariant()});
    cds.first();
    const QImage loaded = loadFieldImage(cds.fieldByName("LOGO"), "BMP");
    EXPECT_EQ(loaded.size(), QSize(3, 2));
    EXPECT_EQ(loaded.pixelColor(1, 1), QColor(Qt::blue));
    cds.next();
    EXPECT_TRUE(loadFieldImage(cds.fieldByName("LOGO")).isNull());
    cds.next();
    EXPECT_TRUE(loadFieldImage(cds.fieldByName("LOGO")).isNull());
}
