/*
 * Gives every search test a connection to one database, which is created and filled with twelve
 * destinations once for the whole run. While a test runs, each message text is collected in
 * messages_, and column() reads a dataset column as text. The global environment must have set up
 * the database before any SearchSession::SetUp, because get() throws when there is none. SetUp
 * points Global_Library at the session's library and opens its connection, and TearDown undoes
 * both and puts back the earlier message sink.
 */
#include "SearchSession.h"

#include "DataSet.h"
#include "Error.h"
#include "Field.h"
#include "TestDatabase.h"


#include <memory>

namespace r08::test {

// Tick column SEL first, then the code, the description and the active flag, in priority order;
// only the eleven 'P' rows qualify, so EUA never shows.
const QString kDestinos = QStringLiteral(
    "select 0 SEL       ,d.sigla \"Destino\"       ,d.descricao \"Descrição\"       ,d.ativo    "
    "from zelmo_pec.destino_abate d  where d.tipo_destino = 'P'  order by prioridade ");

namespace {

// Row 6 is an E'' string, so its description holds a single backslash; the quote, percent and
// underscore rows give the search tests literal characters to match.
const char* const kFixture = R"sql(
INSERT INTO zelmo_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, prioridade, ativo) VALUES
    (1, 'UE', 'União Européia', 'P', 1, 1),
    (2, 'CHN', 'China', 'P', 2, 1),
    (3, 'MI', 'Mercado Interno', 'P', 3, 1),
    (4, 'HIL', 'Cota Hilton', 'P', 4, 0),
    (5, 'AGU', 'Fazenda D''Água', 'P', 5, 1),
    (6, 'BAR', E'Barra\\Invertida', 'P', 6, 1),
    (7, 'PCT', 'Cem% Natural', 'P', 7, 1),
    (8, 'SUB', 'Sub_Linha', 'P', 8, 1),
    (9, 'RUS', 'Rússia', 'P', 9, 0),
    (10, 'CEM', 'Cemitério Velho', 'P', 10, 1),
    (11, 'SBX', 'Subalterno', 'P', 11, 1),
    (12, 'EUA', 'Estados Unidos', 'C', 12, 1);
)sql";

// The database, made before the first test and dropped after the last.
class SearchDatabase : public ::testing::Environment {
public:
    static TestDatabase& get()
    {
        if (!database_)
            throw Error(QStringLiteral("O banco de teste da pesquisa não foi criado"));
        return *database_;
    }

    void SetUp() override
    {
        database_ = std::make_unique<TestDatabase>(QStringLiteral("search"));
        database_->execAsAdmin(QString::fromUtf8(kFixture));
    }

    void TearDown() override { database_.reset(); }

private:
    static inline std::unique_ptr<TestDatabase> database_;
};

// Registering the environment when the program starts makes gtest run its SetUp before the first
// test and its TearDown after the last.
[[maybe_unused]] ::testing::Environment* const kDatabase =
    ::testing::AddGlobalTestEnvironment(new SearchDatabase);

} // namespace

void SearchSession::SetUp()
{
    Global_Library = &library_;
    TFDConnection& connection = *library_.DBXConnection;
    SearchDatabase::get().configure(connection);
    connection.open();
    // The sink keeps the old one, so TearDown can restore it; messages_ grows for the whole test
    // and is never cleared here.
    previousSink_ = setMessageSink([this](MessageKind, const QString& text) { messages_ << text; });
}

void SearchSession::TearDown()
{
    setMessageSink(std::move(previousSink_));
    Global_Library = nullptr;
}

// Returns an empty list when the dataset has no field of that name; otherwise one text per record
// in dataset order, converted by the field's data type.
QStringList column(const TDataSet& dataSet, const QString& name)
{
    QStringList texts;
    const TField* field = dataSet.findField(name);
    if (!field)
        return texts;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        texts << value::toText(dataSet.valueAt(row, field->index()), field->dataType());
    return texts;
}

} // namespace r08::test
